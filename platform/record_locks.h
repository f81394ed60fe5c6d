// Locks over a record file's records, against every other workstation that saves into it.
#pragma once
#include <functional>
#include <string>

namespace pk {

// Runs `body` while record k of the random-access file `number` is locked against every other
// program that locks it this way, for a read-modify-write of that record: get_record, change,
// put_record. The call waits while another holds the lock. The lock ends with body, however body
// ends.
// The lock is a write lock over the record's bytes through fcntl, which network shares that
// honour locks pass on. Where the file system refuses such locks (a share without a lock
// service) or where the mount keeps them on this computer (cifs nobrl, nfs nolock), the lock is a
// lock file beside the record file ("<name>.pk-lock", made with O_CREAT | O_EXCL; one for the
// whole file), and the workstation leaves kLockFilesMarker in the folder (and makes it again
// whenever it is gone), after which every workstation takes the lock file as well as its
// byte-range lock. The lock file holds its holder's token; one whose token stays the same for the
// stale limit (a workstation that stopped holding it) is taken over. Each put_record,
// kill_open_file and move_open_file under it first checks that the token is still this holder's
// (and, under a byte-range lock alone, that no marker has appeared), and a put_record checks that
// the record still holds what body read of it, and afterwards that the token stayed.
// Returns false when the caller must open the file again and repeat, so that no change lands in a
// file that has gone and no stale change is written: the file is no longer the one at its path
// once the lock is held (an erasure moved or deleted it since it was opened), and body did not
// run; or one of those checks failed, and body stopped there. Where an earlier try's write was
// made while its lock file was being taken over and the record still holds exactly what it
// wrote, the repeat finds it so and returns true without running body again.
// A wait ends when the same holder has kept the lock for LockTimes::longest_wait_ms (a lock file
// is taken over before that) or after LockTimes::longest_total_wait_ms in all, and then raises
// error 70 with lines that name the file for the message box; so does a stale lock file that
// this account cannot remove.
// Inside body the program must not open or close another descriptor of the same file (growth
// included): the system drops a program's byte-range locks on a file when it closes any
// descriptor of it.
bool with_record_locked(int number, long k, const std::function<void()>& body);
// The same over the whole file (every record, and what is appended): for moving a record file away
// while no save is halfway through it.
bool with_file_locked(int number, const std::function<void()>& body);
// How the open random-access file's records are locked, found out now: for a byte-range lock, a
// lock tried on a byte no record reaches; for lock files, whether one can be made (kNone: saves
// run unlocked, since no lock file can be made in the folder).
enum class RecordLocks { kByteRange, kLockFile, kNone };
RecordLocks record_locks(int number);
// Inside a body of with_record_locked or with_file_locked on `number`: whether another
// workstation may come to write the file before the body ends. False only for a byte-range lock
// alone, which the system holds until the body ends; a lock file is a lease that is taken over
// from a holder stalled past the stale limit, and a body that could make none runs unlocked.
bool lock_may_be_lost(int number);

// The file a workstation leaves in a record folder once it uses lock files there.
constexpr char kLockFilesMarker[] = "pk-lock-files";
// The session log's line when saves run without a lock.
constexpr char kNoLockFileNotice[] = "ロックファイルを作れません: ロックなしで保存";

// How long the waits for a lock last. The program keeps the defaults; tests shorten them. The
// messages that speak of these times are made from them.
struct LockTimes {
  int stale_ms = 60000;                // a lock file left the same this long is taken over
  int longest_wait_ms = 60000;         // a wait in which one holder keeps the lock this long ends
  int longest_total_wait_ms = 300000;  // and any wait, however often the holder changed
  int lock_file_retry_ms = 3000;       // a lock file that cannot be made is tried this long
  int first_marker_ms = 2000;     // the first workstation to use lock files in a folder waits this
                                  // long, so that a save begun under a byte-range lock alone ends
  int lease_first_pause_ms = 50;  // a lock file another holds is tried again after this long,
  int lease_longest_pause_ms = 250;  // the pauses growing to this (each try is several round
                                     // trips on a share)
};
void set_lock_times(const LockTimes& times);
const LockTimes& lock_times();
// A time of LockTimes as a message gives it: "60 s", "0.4 s".
std::string seconds_text(int ms);
// Called about every 50 ms while a lock is awaited, with how long this wait has lasted: the
// program keeps its window drawing, and a screen may say why it waits. lock_wait_hook gives the
// hook in force, so that a caller can add to it for a while and put it back.
using LockWaitHook = std::function<void(long waited_ms)>;
void on_lock_wait(LockWaitHook hook);
const LockWaitHook& lock_wait_hook();

}  // namespace pk
