#pragma once

// Readable names of dynamic types (for log lines about unexpected errors). Plain C++ so every
// compiler of the Windows build takes it: demangled where the ABI offers it, else as given,
// without MSVC's "class " or "struct " in front.

#include <exception>
#include <string>
#include <typeinfo>

std::string typeName(const std::type_info &type);

// The dynamic type of the error, e.g. "std::out_of_range".
inline std::string exceptionTypeName(const std::exception &error)
{
    return typeName(typeid(error));
}
