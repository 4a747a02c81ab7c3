/*
 * Ties the backend's wait-cursor begin and end calls to object lifetime.
 */
#include "platform/wait_cursor.h"

#include "platform/backend.h"

CWaitCursor::CWaitCursor() { AfxGetBackend().BeginWaitCursor(); }

CWaitCursor::~CWaitCursor() { AfxGetBackend().EndWaitCursor(); }
