// Included before libc++'s file system sources. Wine declares the member DeleteFile of
// FILE_DISPOSITION_INFO before its macro DeleteFile (for DeleteFileA), which then renames the
// member where libc++ sets it; Microsoft's headers rename both. Wine lacks the flag that lets
// a process without privileges create symbolic links.
#pragma once

#include <windows.h>

#undef DeleteFile
#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif
