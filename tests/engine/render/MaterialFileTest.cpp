/*
 * Follows content files from their JSON text to the objects that renderers use: shaders,
 * materials, meshes, textures and raw bytes. The table tests feed in one broken text per row and
 * look for a piece of the expected error, while RenderFieldTest wraps component JSON in a
 * one-object scene, so that the scene builder itself resolves the fields. Files a test needs for
 * itself are written through a ContentFolder before the load that reads them. The last part is
 * about ownership: loads of one path share an object, and a renderer gets a private material or
 * mesh by asking for an instance.
 */
#include "ContentFolder.h"
#include "engine/assets/ByteAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(ShaderFileTest, TheBuiltInShadersComeFromContentWithTheirPassState) {
    for (const char* name :
         {"Sprites/Default", "Particles/Additive", "Text", "Internal/Colored", "Hidden/Blit"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<const Shader> shader = Shader::Find(name);
        // Asserted rather than expected, because the lines below dereference the shader and index
        // its first pass.
        ASSERT_TRUE(shader);
        ASSERT_EQ(shader->Passes().size(), 1u);
        EXPECT_EQ(shader->Queue(), RenderQueue::Transparent);
        EXPECT_EQ(shader->Passes()[0].zTest, DepthTest::Always);
        EXPECT_EQ(shader->Passes()[0].cull, CullMode::Off);
        // Finding an output variable shows that the pass holds the shader's source text and not
        // just the name of its file.
        EXPECT_NE(shader->Passes()[0].fragment.find("o_Color"), std::string::npos);
    }
    EXPECT_EQ(Shader::Find("Particles/Additive")->Passes()[0].blend, BlendMode::Additive);
    // Lit/Tint is the contrast to the five above: it tests and writes depth and culls back faces,
    // so a parser that gave all shaders the same pass state would fail here.
    const ShaderPass& lit = Shader::Find("Lit/Tint")->Passes()[0];
    EXPECT_EQ(lit.zTest, DepthTest::LessEqual);
    EXPECT_TRUE(lit.zWrite);
    EXPECT_EQ(lit.cull, CullMode::Back);
    // An unknown name gives null here and no fallback, unlike Material::Create, which falls back
    // to Sprites/Default.
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

TEST(ShaderFileTest, BrokenDescriptionsAreRefusedNamingTheKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The rows move from text that is no JSON at all, through missing keys and files, to values
    // outside a fixed set. The last row has a misspelt key and so also lacks "passes"; the message
    // must name the misspelling, which is what helps the person who typed it.
    const Case cases[] = {
        {"{", "shaders/Bad.json: not valid JSON"},
        {"{}", "a shader needs \"passes\""},
        {R"({"passes": []})", "passes: expected an array of passes"},
        {R"({"passes": [{"vertex": "Standard.vert"}]})", "a pass needs a \"fragment\" file"},
        {R"({"passes": [{"vertex": "Standard.vert", "fragment": "Missing.frag"}]})",
         "passes[0].fragment: cannot open content file \"shaders/Missing.frag\""},
        {R"({"passes": [{"vertex": "Standard.vert", "fragment": "Text.frag", "blend": "Multiply"}]})",
         "passes[0].blend: expected one of Alpha, Additive, Opaque"},
        {R"({"queue": "Overlay", "passes": [{"vertex": "Standard.vert", "fragment": "Text.frag"}]})",
         "queue: expected one of Geometry, Transparent"},
        {R"({"pases": []})", "unknown key \"pases\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new string for each row, so that a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_EQ(Shader::Parse("Bad", c.json, error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MaterialFileTest, ReadsEveryKindOfPropertyAndIsSharedWhileInUse) {
    // The folder adds to the content rather than hiding it: images/circle.png is never written
    // here, yet the material below must find it.
    test::ContentFolder content;
    // The form of a value picks its kind. A string with # is a colour and another string a texture
    // path; a bare number is a float and {"int": 3} an integer; four numbers make a vector and a
    // list of such lists a vector array.
    content.Write("materials/Glow.json", R"({
        "shader": "Sprites/Default",
        "properties": {
            "_Color": "#FF800080", "_NoiseScale": 2, "_Count": {"int": 3}, "_Offset": [0, 1, 2, 3],
            "_Points": [[1, 2, 3, 4], [5, 6, 7, 8]], "_MainTex": "images/circle.png"
        }
    })");
    std::string error;
    std::shared_ptr<Material> glow = Material::Load("materials/Glow", error);
    ASSERT_TRUE(glow) << error;
    EXPECT_EQ(glow->ShaderName(), "Sprites/Default");
    EXPECT_EQ(glow->Path(), "materials/Glow");
    const MaterialPropertyBlock& p = glow->Properties();
    // The second byte pair of #FF800080 is green: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p.GetColor("_Color").g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.GetFloat("_NoiseScale"), 2);
    // The kind is checked apart from the value, because getters can convert between numbers:
    // GetFloat also reads an int.
    EXPECT_EQ(p.Find("_Count")->kind, MaterialPropertyBlock::Kind::Int);
    EXPECT_EQ(p.GetInt("_Count"), 3);
    EXPECT_EQ(p.GetVector("_Offset"), Vec4(0, 1, 2, 3));
    ASSERT_EQ(p.GetVectorArray("_Points").size(), 2u);
    EXPECT_EQ(p.GetVectorArray("_Points")[1], Vec4(5, 6, 7, 8));
    ASSERT_TRUE(glow->MainTexture());
    EXPECT_GT(glow->MainTexture()->Width(), 1);
    // The same pointer comes back because glow still holds the material; a second load must not
    // make a second copy.
    EXPECT_EQ(Material::Load("materials/Glow", error), glow);
}

TEST(MaterialFileTest, BrokenMaterialsAreRefusedNamingFileAndProperty) {
    test::ContentFolder content;
    struct Case {
        const char* json;
        const char* message;
    };
    // The first row spells out the whole prefix, file and then place in the file; the others match
    // from the place onwards. In the _Color row the array form decides, so two numbers are
    // reported as a bad vector although the name suggests a colour.
    const Case cases[] = {
        {R"({"properties": {}})", "materials/Broken.json: /: shader: expected a shader name"},
        {R"({"shader": "No/Such"})", "shader: no usable shader \"No/Such\""},
        {R"({"shader": "Text", "properties": {"_Color": [1, 2]}})",
         "properties._Color: expected a vector [x, y, z, w]"},
        {R"({"shader": "Text", "properties": {"_Tex": "images/none.png"}})",
         "properties._Tex: cannot open content file \"images/none.png\""},
        {R"({"shader": "Text", "properties": {"_On": true}})", "properties._On: expected a number"},
        {R"({"shader": "Text", "colour": "#FFFFFF"})", "colour: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each row overwrites the same path, so a failed load must leave nothing behind that would
        // answer for the next row's text.
        content.Write("materials/Broken.json", c.json);
        std::string error;
        EXPECT_EQ(Material::Load("materials/Broken", error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Builds objects from component JSON through the scene builder, keeping the errors for the test to
// read. The runner is declared first and so destroyed last, after any objects still held in roots.
class RenderFieldTest : public ::testing::Test {
protected:
    // The JSON names components by type, so the types have to be registered before the first
    // Build.
    void SetUp() override { RegisterRenderComponents(); }

    // The first object of a one-object scene; null with the errors when refused.
    std::unique_ptr<Object> Build(const std::string& components) {
        // Tests call Build several times and then check errors[0] or the number of errors, so
        // nothing may remain from the call before.
        roots.clear();
        errors.clear();
        // The text is inserted as it stands between the brackets, which lets a caller pass several
        // components separated by commas.
        const std::string text = R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}";
        if (!SceneBuilder::BuildScene("scenes/test.json", text, roots, errors) || roots.empty())
            return nullptr;
        // Ownership moves to the caller, so the object outlives the next Build, which clears
        // roots.
        return std::move(roots[0]);
    }

    HeadlessRunner runner;
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
};

TEST_F(RenderFieldTest, MaterialFieldsTakeAFileOrAShaderName) {
    test::ContentFolder content;
    content.Write("materials/Rope.json",
                  R"({"shader": "Internal/Colored", "properties": {"_Color": "#FF0000"}})");
    // One kind of field takes both forms: the sprite names a material file, the line names a
    // shader.
    auto rope = Build(R"({"type": "SpriteRenderer", "material": "materials/Rope"},
                         {"type": "LineRenderer", "material": "Particles/Additive"})");
    ASSERT_TRUE(rope) << errors.front();
    EXPECT_EQ(rope->GetComponent<SpriteRenderer>()->GetMaterial().Path(), "materials/Rope");
    // Addresses are compared, since a shader name must give the one shared material of that shader
    // and not an equal copy.
    EXPECT_EQ(&rope->GetComponent<LineRenderer>()->GetMaterial(),
              Material::Shared("Particles/Additive").get());

    EXPECT_FALSE(Build(R"({"type": "SpriteRenderer", "material": "materials/Missing"})"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(
                  "/Thing: SpriteRenderer.material: cannot open content file \"materials/Missing.json\""),
              std::string::npos)
        << errors[0];
    // The two failures differ on purpose: materials/Missing is reported as a file that cannot be
    // opened, Sprites/Fancy as an unknown shader.
    EXPECT_FALSE(Build(R"({"type": "SpriteRenderer", "material": "Sprites/Fancy"})"));
    EXPECT_NE(errors[0].find("no shader named \"Sprites/Fancy\""), std::string::npos) << errors[0];
}

TEST_F(RenderFieldTest, TextureMeshAndByteAssetFieldsLoadByContentPath) {
    test::ContentFolder content;
    content.Write("meshes/tri.json",
                  R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]})");
    // The length is given because the data has a zero byte in the middle; without it the string
    // would end after the first byte. The last byte, hex ff, must read back as 255.
    content.Write("shapes/cup.bytes", std::string("\x01\x00\xff", 3));
    auto thing = Build(R"({"type": "MeshRenderer", "mesh": "meshes/tri", "texture": "images/circle.png"},
                          {"type": "LineRenderer", "texture": "images/dash.png"})");
    ASSERT_TRUE(thing) << errors.front();
    auto* mesh = thing->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mesh->GetMesh());
    EXPECT_EQ(mesh->GetMesh()->Positions().size(), 3u);
    EXPECT_EQ(mesh->GetMesh()->Normals().size(), 3u); // computed when the file has none
    EXPECT_TRUE(mesh->texture);
    EXPECT_TRUE(thing->GetComponent<LineRenderer>()->texture);

    std::string error;
    auto bytes = ByteAsset::Load("shapes/cup.bytes", error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(bytes->Bytes(), (std::vector<uint8_t>{1, 0, 255}));
    // A path that climbs out of the content folder gets its own message and is not reported as a
    // missing file.
    EXPECT_FALSE(ByteAsset::Load("../outside.bytes", error));
    EXPECT_NE(error.find("not inside the content folder"), std::string::npos);

    // Both fields are wrong, and both must be reported: the builder goes on after the first bad
    // field, so an author sees all the mistakes of a component at once.
    EXPECT_FALSE(Build(R"({"type": "MeshRenderer", "mesh": 3, "texture": "images/none.png"})"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("MeshRenderer.mesh: expected a mesh path, found"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("MeshRenderer.texture: cannot open content file"), std::string::npos)
        << errors[1];
}

TEST(MeshFileTest, BrokenMeshFilesAreRefused) {
    test::ContentFolder content;
    struct Case {
        const char* json;
        const char* message;
    };
    // Three vertices allow the indices 0 to 2, so 3 is the first one outside. The next rows have
    // two indices where a multiple of three is needed, one uv for three vertices, and a misspelt
    // "normals". Two numbers per vertex are fine, so they are not what is refused.
    const Case cases[] = {
        {R"({"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 3]})",
         "the index 3 is outside the 3 vertices"},
        {R"({"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1]})",
         "2 indices are not whole triangles"},
        {R"({"vertices": [[0, 0], [1, 0], [0, 1]], "uvs": [[0, 0]]})", "uvs: has 1 items for 3 vertices"},
        {R"({"vertices": [[0, 0]], "normal": []})", "normal: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        content.Write("meshes/broken.json", c.json);
        std::string error;
        EXPECT_EQ(Mesh::Load("meshes/broken", error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MaterialInstanceTest, ARendererGetsItsOwnCopyOnlyWhenItAsks) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Instances");
    auto* first = scene->CreateObject("A")->AddComponent<SpriteRenderer>();
    auto* second = scene->CreateObject("B")->AddComponent<SpriteRenderer>();
    auto shared = Material::Create("Sprites/Default");
    // Both renderers start from one material, so a change that leaked out of the first one's copy
    // would show in the second.
    first->sharedMaterial = second->sharedMaterial = shared;

    // The first call makes the copy and puts it in use: GetMaterial returns it from here on, while
    // the shared material keeps its white.
    first->MaterialInstance().SetColor({1, 0, 0, 1});
    EXPECT_EQ(first->GetMaterial().GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(&second->GetMaterial(), shared.get());
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(&first->MaterialInstance(), &first->GetMaterial()); // made once

    // Swapping the shared material (an authored one on completion) drops the copy.
    auto done = Material::Create("Internal/Colored");
    first->sharedMaterial = done;
    EXPECT_EQ(&first->GetMaterial(), done.get());
    // The next instance is made from the new shared material, so it has that shader and not the
    // red copy's Sprites/Default.
    EXPECT_EQ(first->MaterialInstance().ShaderName(), "Internal/Colored");
}

} // namespace

namespace {

TEST_F(RenderFieldTest, AMeshFromAFileIsCopiedBeforeOneRendererEditsIt) {
    test::ContentFolder content;
    content.Write("meshes/sheet.json", R"({"vertices": [[0, 0], [0, 1], [1, 1]], "triangles": [0, 1, 2]})");
    auto first = Build(R"({"type": "MeshRenderer", "mesh": "meshes/sheet"})");
    // This second Build clears roots, but the first object was moved out and lives on.
    auto second = Build(R"({"type": "MeshRenderer", "mesh": "meshes/sheet"})");
    ASSERT_TRUE(first && second);
    auto* a = first->GetComponent<MeshRenderer>();
    auto* b = second->GetComponent<MeshRenderer>();
    // Both renderers must start with the same mesh, or the check on b's positions further down
    // would prove nothing.
    ASSERT_EQ(a->GetMesh(), b->GetMesh());

    Mesh& own = a->MeshInstance();
    // Moves the third vertex from (1, 1, 0) to (2, 2, 0) in the copy. The file gives two numbers
    // per vertex, and the missing z reads as 0.
    own.EditPositions()[2] = {2, 2, 0};
    EXPECT_EQ(&own, a->GetMesh().get());
    EXPECT_EQ(&a->MeshInstance(), &own); // made once
    EXPECT_EQ(b->GetMesh()->Positions()[2], Vec3(1, 1, 0));
    EXPECT_EQ(own.Normals().size(), 3u); // the copy keeps what the file gave
}

} // namespace
