// Locks over a record file's records, against every other workstation that saves into it.
#pragma once
#include <functional>

namespace pk {

// Runs `body` while record k of the random-access file `number` is locked against every other
// program that locks it this way, for a read-modify-write of that record: get_record, change,
// put_record. The call waits while another holds the lock. The lock ends with body, however body
// ends.
// The lock is a write lock over the record's bytes through fcntl, which network shares that
// honour locks pass on. Where the file system refuses such locks (a share without a lock
// service) or where the mount keeps them on this computer (cifs nobrl, nfs nolock), it is a lock
// file beside the record file
// ("<name>.pk-lock", made with O_CREAT | O_EXCL; one for the whole file), taken over when the
// same lock file has stood 10 s (a workstation killed while it held it).
// Returns false, without running body, when the file is no longer the one at its path once the
// lock is held (an erasure moved or deleted it since it was opened): the caller opens it again and
// repeats, so no change lands in a file that has gone.
// Inside body the program must not open or close another descriptor of the same file (growth
// included): the system drops a program's byte-range locks on a file when it closes any
// descriptor of it.
bool with_record_locked(int number, long k, const std::function<void()>& body);
// The same over the whole file (every record, and what is appended), wherever the file now lies:
// for moving a record file away while no save is halfway through it.
void with_file_locked(int number, const std::function<void()>& body);
// How the open random-access file's records are locked, found out now for a byte-range lock (a
// lock tried on a byte no record reaches).
enum class RecordLocks { kByteRange, kLockFile };
RecordLocks record_locks(int number);

}  // namespace pk
