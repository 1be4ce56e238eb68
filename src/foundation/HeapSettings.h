#pragma once

// Lets the process keep the memory it frees for its next allocations
// instead of handing it back to the system at once. A PDF of a long menu
// takes and frees each page's content again and again; given back each
// time, every page's memory is faulted in anew (some 14,000 page faults
// more for a 5,000-product menu). Called once at the start of the program,
// before anything is allocated in earnest; does nothing where the C
// library offers no such setting.
void KeepFreedMemoryForReuse();
