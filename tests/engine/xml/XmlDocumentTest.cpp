// The XML reader: elements and attributes in order, and refusals that say what and where.
#include "engine/xml/XmlDocument.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(XmlDocumentTest, ElementsAndAttributesComeInDocumentOrderWithEntitiesExpanded) {
    XmlDocument doc;
    std::string error;
    // The declaration, the comment and the loose word "text" must leave no trace among the
    // elements. Line breaks in the raw string are part of the document.
    ASSERT_TRUE(doc.Parse(R"(<?xml version="1.0"?>
<!-- a comment -->
<svg width="320px" height="568"><g><path d="M 0,0" style="fill:#ff0000"/></g>text<path id="a&amp;b"/></svg>)",
                          error))
        << error;
    const XmlNode& svg = doc.Root();
    EXPECT_EQ(svg.name, "svg");
    ASSERT_EQ(svg.attributes.size(), 2u);
    EXPECT_EQ(svg.attributes[0].first, "width");
    EXPECT_EQ(*svg.Attribute("height"), "568");
    // Attribute returns a pointer, so a missing attribute is null and differs from an empty one.
    EXPECT_EQ(svg.Attribute("viewBox"), nullptr);
    std::vector<const XmlNode*> paths;
    // The search goes down the tree in document order: the path inside g comes before the one that
    // follows it under svg.
    svg.FindAll("path", paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(*paths[0]->Attribute("d"), "M 0,0");
    EXPECT_EQ(*paths[1]->Attribute("id"), "a&b");
    EXPECT_EQ(svg.FindFirst("g")->children.size(), 1u);
}

TEST(XmlDocumentTest, MalformedOrOversizedTextIsRefusedWithWhereAndWhat) {
    struct Case {
        std::string text;
        std::string expected;
    };
    std::string deep;
    // The loop runs kMaxDepth + 1 times, one level too deep. All tags are closed, so depth is the
    // only fault.
    for (int i = 0; i <= XmlDocument::kMaxDepth; ++i)
        deep += "<a>";
    for (int i = 0; i <= XmlDocument::kMaxDepth; ++i)
        deep += "</a>";
    // An empty expected text means that parsing must succeed. The run of spaces would also fail
    // for lack of an element, so its message shows that the size is checked first.
    const Case cases[] = {
        {"<svg>\n<path>\n</svg>", "line 3"},
        {"<svg a=1/>", "line 1"},
        {"", "element"},
        {"just text", "element"},
        {deep, "nested deeper than 128"},
        {std::string(XmlDocument::kMaxBytes + 1, ' '), "more than the"},
        // A document type is skipped: its entity is never expanded.
        {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>", ""},
    };
    for (const Case& c : cases) {
        // Cut short, since the oversized case would flood the output.
        SCOPED_TRACE(c.text.substr(0, 60));
        XmlDocument doc;
        std::string error;
        bool ok = doc.Parse(c.text, error);
        if (c.expected.empty()) {
            EXPECT_TRUE(ok && doc.Root().children.empty()) << error;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A refused text leaves an empty root, not a half-built tree.
        EXPECT_TRUE(doc.Root().name.empty());
    }
}

} // namespace
