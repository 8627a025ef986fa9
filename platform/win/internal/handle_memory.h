#pragma once

// Memory of objects whose address is their handle (windows and drawing objects).
//
// A handle is the object's address, so a freed object's address can come back at once for the
// next object of the same size, and a stale handle would then name a live stranger: IsWindow or
// GetObjectType would say yes to a handle that was destroyed a moment ago. Freed blocks are
// therefore held back for a while before the allocator may hand them out again, so handles kept
// past their object's life are refused for as long as any caller could reasonably still hold one.

#include <cstddef>

namespace platform_internal {

/// Memory for a new handle object.
void *AllocateHandleObject(std::size_t size);
/// Takes back the memory of a destroyed handle object; it is reused only after many others.
void ReleaseHandleObject(void *block) noexcept;

} // namespace platform_internal
