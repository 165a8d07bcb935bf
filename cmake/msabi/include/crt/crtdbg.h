// Wine's crtdbg.h, with the report-file functions that a release build of Microsoft's
// headers turns into no-ops, as Wine does with the report mode.
#pragma once

#include_next <crtdbg.h>

#ifndef _DEBUG
#define _CRTDBG_FILE_STDERR ((void*)-5)
#define _CrtSetReportFile(t, f) ((void*)0)
#endif
