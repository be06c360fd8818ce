#pragma once
// Component lookups by class without a run-time type search: every component gets a small number
// naming its class when it joins its object, and each class looked up keeps a table, by that number,
// of whether a component of the class is one of it. The first lookup of a pair asks the language;
// every later one reads the table. Main thread only, as the scene is.
#include <type_traits>

#include "Engine/Core/Component.h"

namespace eng {

namespace detail {
// Per class number: 0 not asked yet, 1 is a T, 2 is not.
struct CastTable {
    unsigned char* verdicts = nullptr;
    int size = 0;
};
template <class T>
inline CastTable castTable{};
void RecordCast(CastTable& table, int classIndex, bool isA);
}  // namespace detail

// `component` as a T (the class or one derived from it), or null.
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        detail::CastTable& table = detail::castTable<std::remove_cv_t<T>>;
        const int index = component->classIndex();
        const unsigned char verdict = index < table.size ? table.verdicts[index] : 0;
        if (verdict == 0) {
            T* cast = dynamic_cast<T*>(component);
            detail::RecordCast(table, index, cast != nullptr);
            return cast;
        }
        if (verdict == 2) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);  // an interface beside Component
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace eng
