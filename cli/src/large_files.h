// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

// The history finds its file again by device and inode number. On a 32-bit
// build without 64-bit file offsets, stat fails with EOVERFLOW once an inode
// number passes 2^32, as on large XFS file systems, and no history is kept.
static_assert(sizeof(off_t) >= 8 && sizeof(ino_t) >= 8,
              "build with _FILE_OFFSET_BITS=64, as the project's options do");
