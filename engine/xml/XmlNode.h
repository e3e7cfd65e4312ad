#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rb {

// One element of a read XML document: its name, its attributes in document order, and its child
// elements (text, comments and processing instructions are not kept).
struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;

    bool HasAttribute(std::string_view key) const { return Attribute(key) != nullptr; }
    // Null when the element has no such attribute.
    const std::string* Attribute(std::string_view key) const;
    // The first element named `elementName` in document order, this one included; null if none.
    const XmlNode* FindFirst(std::string_view elementName) const;
    // Every element named `elementName` in document order, this one included.
    void FindAll(std::string_view elementName, std::vector<const XmlNode*>& out) const;
};

} // namespace rb
