// Checks the platform the Windows tests run on, not the plug-in: every
// thread of a process keeps its own thread block (the TEB that
// GetCurrentThreadId, TLS and every wait on the wine server go through)
// while other threads start, make system calls and are suspended and read.
// 32-bit Wine points a segment register at each thread's block through a
// descriptor that Linux keeps per thread; the register is loaded again when
// a signal handler returns (Wine suspends a thread and reads its registers
// through a signal). An emulator that shares that descriptor among threads
// (qemu-user 7.2 does) gives the thread the block of the thread started
// last: it crashes, or its next wait reads another thread's wake-up pipe and
// never ends, and tests stop in the middle of a dialog with nothing to show
// why. This says it within a minute.
// Exit code 0: each thread saw only its own block; 1: one did not.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 50;  // rounds of suspending and reading every worker

std::atomic<int> strangers{0};    // times a thread saw another's block
DWORD slot = TLS_OUT_OF_INDEXES;  // each thread's id, in its own block's TLS slot

// Sleeps and yields (system calls) and checks after each that the thread
// block still says this thread: its id and the value in its TLS slot, both
// read from the block. Returns at the first stranger, counted.
void CheckOwnBlock(const char* who, int rounds) {
  const DWORD own = GetCurrentThreadId();
  TlsSetValue(slot, reinterpret_cast<void*>(static_cast<ULONG_PTR>(own)));
  for (int round = 0; round < rounds; ++round) {
    Sleep(round % 3);
    SwitchToThread();
    if (GetCurrentThreadId() != own ||
        TlsGetValue(slot) != reinterpret_cast<void*>(static_cast<ULONG_PTR>(own))) {
      std::printf("thread_blocks: %s (thread %lu) saw the thread block of thread %lu\n", who, own,
                  GetCurrentThreadId());
      ++strangers;
      return;
    }
  }
}

DWORD WINAPI Worker(void*) {
  CheckOwnBlock("a worker", 4 * kRounds);
  return 0;
}

}  // namespace

int main() {
  slot = TlsAlloc();
  if (slot == TLS_OUT_OF_INDEXES) {
    std::printf("thread_blocks: TlsAlloc failed (%lu)\n", GetLastError());
    return 1;
  }
  std::vector<HANDLE> threads;
  for (int i = 0; i < kThreads; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
    if (!thread) {
      std::printf("thread_blocks: CreateThread failed (%lu)\n", GetLastError());
      return 1;
    }
    threads.push_back(thread);
  }
  // Wine suspends a thread and reads its registers through a signal; the
  // thread's segment registers are loaded afresh when its handler returns,
  // which is where a shared descriptor shows.
  for (int round = 0; round < kRounds; ++round) {
    for (HANDLE thread : threads) {
      if (SuspendThread(thread) == static_cast<DWORD>(-1)) continue;  // already ended
      CONTEXT context{};
      context.ContextFlags = CONTEXT_CONTROL;
      GetThreadContext(thread, &context);
      ResumeThread(thread);
    }
    CheckOwnBlock("the main thread", 1);
  }
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  if (strangers != 0) {
    std::printf(
        "thread_blocks: FAILED: %d threads used another thread's block; under qemu-user this is "
        "an emulator that shares the threads' segment descriptors (qemu 7.2): use the one "
        "scripts/setup.sh unpacks\n",
        strangers.load());
    return 1;
  }
  std::printf(
      "thread_blocks: %d threads kept their own thread block while suspended, read and "
      "resumed %d times each\n",
      kThreads + 1, kRounds);
  return 0;
}
