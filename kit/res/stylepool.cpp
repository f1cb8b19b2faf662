/*
 * Keeps copies of XML elements by name in a document the pool owns, so the nodes Get returns
 * outlive the source document.
 */
#include "kit/res/stylepool.h"

#include "kit/core/strconv.h"

namespace SOUI {

SStylePool::SStylePool() {
    m_doc.append_child("styles");
}

void SStylePool::Load(pugi::xml_node xmlTable, bool bByElementName) {
    pugi::xml_node store = m_doc.child("styles");
    for (pugi::xml_node item = xmlTable.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        SStringW name = Utf8ToWide(bByElementName ? item.name() : item.attribute("name").value());
        if (name.IsEmpty())
            continue;
        // Element-name keys are lowercased, so Get finds them only through a lowercase name.
        if (bByElementName)
            name.MakeLower();
        // A repeated key points the map at the newest copy; the older copy stays in m_doc.
        pugi::xml_node copy = store.append_copy(item);
        if (!bByElementName)
            copy.remove_attribute("name");
        m_styles[name] = copy;
    }
}

pugi::xml_node SStylePool::Get(const SStringW& name) const {
    auto it = m_styles.find(name);
    return it == m_styles.end() ? pugi::xml_node() : it->second;
}

void SStylePool::Clear() {
    m_styles.clear();
    m_doc.reset();
    m_doc.append_child("styles");
}

} // namespace SOUI
