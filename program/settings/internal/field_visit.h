#pragma once

// Visiting a settings field by its type: one lambda per field type.

#include <variant>

template<class... F>
struct TFieldVisitor : F...
{
    using F::operator()...;
};

template<class... F>
TFieldVisitor(F...) -> TFieldVisitor<F...>;
