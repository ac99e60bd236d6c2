/*
 * Finds an operation by name, first in the table itself and then along its chain of bases, and
 * runs it on a component. An argument that does not fit turns into a log line built from the
 * entry's misfit text.
 */
#include "platform/engine/OperationTable.h"

#include "platform/engine/SceneObject.h"

namespace engine {

namespace {

// The search resumes behind the inserted value, so a value that itself contains the placeholder is
// not expanded again and the loop ends.
void Replace(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

OperationTable::OperationTable(std::initializer_list<Entry> entries, const OperationTable* base)
    : entries_(entries), base_(base) {}

const OperationTable::Entry* OperationTable::Find(std::string_view name) const {
    for (const OperationTable* table = this; table; table = table->base_)
        for (const Entry& entry : table->entries_)
            if (entry.name == name) return &entry;
    return nullptr;
}

bool OperationTable::Call(Component& self, std::string_view name,
                          const OperationArgument& argument) const {
    const Entry* entry = Find(name);
    if (!entry) return false;
    if (!entry->call(self, argument, entry->misfit.noneIsEmpty)) {
        std::string text(entry->misfit.text);
        Replace(text, "{name}", name);
        Replace(text, "{object}", self.Object().Name());
        LogAt(entry->misfit.level, text);
    }
    // A misfit also returns true: the result tells whether the name exists, not whether the member
    // ran.
    return true;
}

bool OperationTable::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

} // namespace engine
