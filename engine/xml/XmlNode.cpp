/*
 * Searches the element tree: attributes by a linear scan where the first match wins, elements by a
 * recursive walk that tests a node before its children.
 */
#include "engine/xml/XmlNode.h"

namespace rb {

const std::string* XmlNode::Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

const XmlNode* XmlNode::FindFirst(std::string_view elementName) const {
    if (name == elementName) return this;
    for (const XmlNode& child : children)
        if (const XmlNode* found = child.FindFirst(elementName)) return found;
    return nullptr;
}

// Appends to out without clearing it; the pointers hold while the tree stays unchanged.
void XmlNode::FindAll(std::string_view elementName, std::vector<const XmlNode*>& out) const {
    if (name == elementName) out.push_back(this);
    for (const XmlNode& child : children)
        child.FindAll(elementName, out);
}

} // namespace rb
