#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf16.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace rb;

std::unique_ptr<FontLibrary> LoadFonts() {
    auto fonts = std::make_unique<FontLibrary>();
    std::string error;
    if (!fonts->AddDefaultFonts("", error)) std::fprintf(stderr, "%s\n", error.c_str());
    return fonts;
}

FontLibrary& Fonts() {
    static const std::unique_ptr<FontLibrary> fonts = LoadFonts();
    return *fonts;
}

// 200 UTF-16 units: Latin, Cyrillic, Greek, CJK, an emoji pair, size tags and a line break.
std::u16string MixedText() {
    std::u16string text = Utf16::FromUtf8(
        "The quick brown fox <size=48>jumps</size> over the lazy dog. Съешь же ещё этих мягких "
        "французских булок. Γαζέες καὶ μυρτιὲς 😀\n我能吞下玻璃而不伤身体。日本語のテキスト、한국어 텍스트 ");
    while (text.size() < 200)
        text += u'x';
    text.resize(200);
    return text;
}

TextSettings WrappedCentred() {
    TextSettings settings;
    settings.alignment = TextAlignment::MiddleCenter;
    settings.wrapWidth = 600;
    return settings;
}

// A full layout with every glyph already in the atlas (the steady state of a text that changes).
void BM_LayoutMixed200(benchmark::State& state) {
    TextLayout layout;
    layout.SetSettings(WrappedCentred());
    layout.SetText(MixedText());
    layout.Build(Fonts());
    for (auto _ : state) {
        layout.Build(Fonts());
        benchmark::DoNotOptimize(layout.Vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LayoutMixed200);

// A typewriter step: the visible limit moves, only the vertices are regenerated.
void BM_RevealOneMore200(benchmark::State& state) {
    TextLayout layout;
    layout.SetSettings(WrappedCentred());
    layout.SetText(MixedText());
    layout.Build(Fonts());
    int shown = 0;
    for (auto _ : state) {
        shown = (shown + 1) % 201;
        layout.SetMaxVisibleCharacters(shown);
        layout.Update(Fonts());
        benchmark::DoNotOptimize(layout.Vertices().data());
    }
}
BENCHMARK(BM_RevealOneMore200);

} // namespace
