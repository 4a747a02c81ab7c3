#pragma once
// Zero-filled storage for the arrays behind the geometry containers.
//
// A dense grid holds tens of megabytes of vertices and faces, and on a
// virtual machine touching that much fresh memory page by page costs more than
// building the grid. Large blocks are therefore mapped on their own and, where
// the system offers it, backed by huge pages. Small blocks come from the heap.
// Both functions throw std::bad_alloc when no memory can be had.

#include <cstddef>

void* AllocateStorage(std::size_t bytes);
void FreeStorage(void* block, std::size_t bytes) noexcept;
