/*
 * Parses with pugixml, then copies the elements into XmlNode values that own their strings, so the
 * tree outlives the pugixml document, which is gone when Parse returns. Size is checked before
 * parsing, depth and element count during the copy. After a failure the root is empty, never half
 * filled.
 */
#include "engine/xml/XmlDocument.h"

#include <algorithm>
#include <pugixml.hpp>

namespace rb {

namespace {

int LineOf(std::string_view text, ptrdiff_t offset) {
    offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Copies one element and its child elements; false past the depth or element limits.
bool Copy(const pugi::xml_node& from, XmlNode& to, int depth, size_t& elements, std::string& error) {
    // The root is depth 1, so 128 levels pass and the 129th is refused, which also bounds this
    // recursion.
    if (depth > XmlDocument::kMaxDepth) {
        error = "elements nested deeper than " + std::to_string(XmlDocument::kMaxDepth);
        return false;
    }
    // One counter is shared by the whole tree, not kept per parent.
    if (++elements > XmlDocument::kMaxElements) {
        error = "more than " + std::to_string(XmlDocument::kMaxElements) + " elements";
        return false;
    }
    to.name = from.name();
    for (const pugi::xml_attribute& a : from.attributes())
        to.attributes.emplace_back(a.name(), a.value());
    // The reference from emplace_back stays valid during the call, because the recursion grows the
    // child's own list and not this one.
    for (const pugi::xml_node& child : from.children())
        if (child.type() == pugi::node_element &&
            !Copy(child, to.children.emplace_back(), depth + 1, elements, error))
            return false;
    return true;
}

} // namespace

bool XmlDocument::Parse(std::string_view text, std::string& error) {
    root = {};
    if (text.size() > kMaxBytes) {
        error = "XML text of " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxBytes) + " allowed";
        return false;
    }
    pugi::xml_document doc;
    // Default parsing without a kept document type: no entity of a DTD is ever expanded.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        error = "line " + std::to_string(LineOf(text, result.offset)) + ": " + result.description();
        return false;
    }
    pugi::xml_node element = doc.document_element();
    if (!element) {
        error = "no root element";
        return false;
    }
    size_t elements = 0;
    if (!Copy(element, root, 1, elements, error)) {
        root = {};
        return false;
    }
    return true;
}

} // namespace rb
