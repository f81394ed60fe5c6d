// Pupils' workstations saving into one unit record file at once: N processes each make M saves
// (finished challenges of 1 s, as the learning loop saves them), all of one learner, and then all
// spread over the 49 learners of one class: on a share that takes byte-range locks, on one that
// refuses them (the kernel refuses fcntl's locks to these processes, so the saves take the record
// file's lock file), and with half the workstations of each kind (one computer's mount refuses
// them, another's takes them). Then, for one learner on each kind of share, a workstation that
// stalls for 15 s in the middle of its save (a laptop closed mid-save) while the others save.
// Prints for each what was lost (saved seconds missing from the file) and the saves per second.
// Run by hand on an optimised build without the sanitizers:
//
//   bench_record_locks [N] [M] [FOLDER]
//
// N defaults to 8, M to 3000; the record folder is made fresh inside FOLDER (a mounted share, say;
// a temporary folder by default) for each case and removed afterwards. Target: nothing lost.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "records/records.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"
#include "tests/host_files.h"
#include "tests/workstations.h"

namespace {

double now_s() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

enum class Learners { kOne, kClass };

// Which workstations refuse byte-range locks: none, all, or every second one.
enum class Share { kLocks, kNoLocks, kMixed };

const char* name_of(Share share) {
  switch (share) {
    case Share::kLocks:
      return "byte-range locks";
    case Share::kNoLocks:
      return "locks refused (files)";
    case Share::kMixed:
      return "half of each kind";
  }
  return "";
}

bool refuses_locks(Share share, int station) {
  return share == Share::kNoLocks || (share == Share::kMixed && station % 2 == 0);
}

// How long a workstation stops in the middle of a save, holding its lock: within the minute, or
// past it.
constexpr int kShortStallSeconds = 15;
constexpr int kLongStallSeconds = 75;

// Learner of save i of workstation p: learner 5 alone, or the class's 49 in turn.
int learner_of(Learners learners, int p, int i) {
  return learners == Learners::kOne ? 5 : (p * 7 + i) % 49 + 1;
}

struct Result {
  long saved = 0;   // seconds the workstations saved
  long stored = 0;  // seconds the file holds
  double seconds = 0;
  bool well = true;
};

Result run_case(const std::string& parent, int stations, int saves, Learners learners, Share share,
                int stall_seconds) {
  const bool with_stall = stall_seconds > 0;
  using namespace pk;
  Result result;
  std::string root = parent + "/pk-locks-XXXXXX";
  if (!mkdtemp(root.data())) {
    std::perror(parent.c_str());
    result.well = false;
    return result;
  }
  mkdir((root + "/pk").c_str(), 0777);
  set_drive('c', root);
  shared.RecordFolder = "c:\\pk";
  main_state.ClassGrade = "1";
  main_state.ClassNumber = "1";
  main_state.CurrentCode = "KA11";
  main_state.NameMode = "名前無";
  record_state.KeptFontSize = 16;  // the workstations draw no status text
  shared.UserNumber = 1;
  read_unit_record();  // the file made and grown before the clock starts

  const double start = now_s();
  const pid_t school = start_station([&] {
    std::vector<pid_t> pupils;
    if (with_stall) {
      int holding[2];
      if (pipe(holding) != 0) return false;
      pupils.push_back(start_station([&] {
        if (refuses_locks(share, 0) && !refuse_byte_range_locks()) return false;
        shared.UserNumber = 5;
        read_unit_record();
        open_unit_record_file();
        bool stalled = false;
        update_unit_record([&] {
          // Once: a save that lost its lock meanwhile is made again at once.
          if (!stalled) {
            stalled = true;
            (void)!write(holding[1], "x", 1);
            sleep(static_cast<unsigned>(stall_seconds));
          }
          record_state.StudySeconds = static_cast<int16_t>(record_state.StudySeconds + 1);
        });
        close_file(kUnitRecordFile);
        return true;
      }));
      char x;
      if (read(holding[0], &x, 1) != 1) return false;
    }
    for (int p = 0; p < stations; ++p) {
      pupils.push_back(start_station([&, p] {
        if (refuses_locks(share, p) && !refuse_byte_range_locks()) return false;
        for (int i = 0; i < saves; ++i) {
          shared.UserNumber = static_cast<int16_t>(learner_of(learners, p, i));
          read_unit_record();
          main_state.ElapsedSeconds = 1;
          save_unit_record();
        }
        return true;
      }));
    }
    return stations_ended_well(pupils);
  });
  result.well = stations_ended_well({school});
  write_waiting_runs();  // the next start: what waited on the computer reaches its file
  result.seconds = now_s() - start;
  result.saved = static_cast<long>(stations) * saves + (with_stall ? 1 : 0);
  const std::string file = read_host_file(root + "/pk/RFn/KA11.RF");
  for (int n = 1; n <= 49 && file.size() >= 500; ++n) {
    const auto hi = static_cast<unsigned char>(file[(n - 1) * 10 + 4]);
    const auto lo = static_cast<unsigned char>(file[(n - 1) * 10 + 5]);
    result.stored += static_cast<int16_t>(hi << 8 | lo);
  }
  nftw(
      root.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pk;
  const int stations = argc > 1 ? std::atoi(argv[1]) : 8;
  const int saves = argc > 2 ? std::atoi(argv[2]) : 3000;
  const std::string parent =
      argc > 3 ? argv[3] : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  // One learner's seconds stop at 32767: more saves than that could not all be counted.
  if (stations < 1 || saves < 1 || static_cast<long>(stations) * saves > 32767) {
    std::fprintf(stderr, "bench_record_locks [N] [M] [FOLDER] with 1 <= N x M <= 32767\n");
    return 1;
  }
  HeadlessSession session;
  int status = 0;
  std::printf("%d workstations x %d saves into one record file\n", stations, saves);
  struct Case {
    Share share;
    Learners learners;
    int stall_seconds;
  };
  std::vector<Case> cases;
  for (const Share share : {Share::kLocks, Share::kNoLocks, Share::kMixed}) {
    for (const Learners learners : {Learners::kOne, Learners::kClass})
      cases.push_back({share, learners, 0});
  }
  for (const int stall : {kShortStallSeconds, kLongStallSeconds}) {
    for (const Share share : {Share::kLocks, Share::kNoLocks})
      cases.push_back({share, Learners::kOne, stall});
  }
  for (const Case& c : cases) {
    const Result r = run_case(parent, stations, saves, c.learners, c.share, c.stall_seconds);
    const long lost = r.saved - r.stored;
    const std::string stall =
        c.stall_seconds > 0 ? std::to_string(c.stall_seconds) + " s stall" : "";
    std::printf("%-22s %-16s %-11s lost %6ld of %6ld  %8.0f saves/s  (%.2f s)%s\n",
                name_of(c.share), c.learners == Learners::kOne ? "one learner" : "one class (49)",
                stall.c_str(), lost, r.saved, static_cast<double>(r.saved) / r.seconds, r.seconds,
                r.well ? "" : "  A WORKSTATION FAILED");
    if (lost != 0 || !r.well) status = 1;
  }
  std::printf(status == 0 ? "nothing lost\n" : "saves were lost\n");
  return status;
}
