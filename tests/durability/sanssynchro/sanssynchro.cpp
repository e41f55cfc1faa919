// Preloaded into every program the crash-state test runs: fsync and
// fdatasync return at once, as done. Those programs work on scratch copies
// thrown away with the test, and the disk a power cut leaves is rebuilt from
// the recorder's log, never read back from the disk; a real sync only waits
// on a disk shared with other work, thousands of times per test (minutes on
// a busy machine). Loaded after the recorder, which still logs each sync.
#include <unistd.h>

extern "C" {

int fsync(int)
{
    return 0;
}

int fdatasync(int)
{
    return 0;
}

} // extern "C"
