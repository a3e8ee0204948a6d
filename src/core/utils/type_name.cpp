/*
 * Gives a type's name in readable form, using the ABI's demangler where its header exists and
 * otherwise stripping the "class " and "struct " tags from the name as reported.
 */
#include "core/utils/type_name.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define QV_HAS_CXXABI 1
#endif

namespace
{

std::string withoutTagPrefixes(std::string name)
{
    for (std::string_view tag : { std::string_view("class "), std::string_view("struct ") }) {
        // After an erase the search resumes at the same index, where the following text now
        // stands: "class Foo<struct Bar>" becomes "Foo<Bar>".
        for (std::size_t at = name.find(tag); at != std::string::npos; at = name.find(tag, at)) {
            // Only a whole word: "subclass " inside a name stays.
            const bool wordStart
                = at == 0 || !(std::isalnum(static_cast<unsigned char>(name[at - 1])) || name[at - 1] == '_');
            if (wordStart)
                name.erase(at, tag.size());
            else
                at += tag.size();
        }
    }
    return name;
}

} // namespace

std::string typeName(const std::type_info &type)
{
    const char *raw = type.name();
#ifdef QV_HAS_CXXABI
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return demangled.get();
#endif
    return withoutTagPrefixes(raw);
}
