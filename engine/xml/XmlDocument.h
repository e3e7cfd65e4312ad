#pragma once

#include "engine/xml/XmlNode.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rb {

// Reads XML text into a tree of elements. Bounded: text above kMaxBytes, nesting above kMaxDepth
// or more than kMaxElements elements are refused. Only the five predefined entities and character
// references are expanded; a document type is skipped, never fetched or expanded.
class XmlDocument {
public:
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxDepth = 128;
    static constexpr size_t kMaxElements = 200000;

    // False with a message naming the line and what is wrong ("line 3: end tag does not match").
    bool Parse(std::string_view text, std::string& error);
    const XmlNode& Root() const { return root; } // the document element

private:
    XmlNode root;
};

} // namespace rb
