/*
 * Times file operations on a temporary folder that kx::os maps to drive D:. A stat of one file by
 * its host path is set against resolving the same file from a drive-letter path, asked for both
 * with the stored case and with another case. A std::filesystem copy is set against
 * kx::os::copyFile on the same pair of files. The folder is built by the first call to drive(),
 * which every benchmark makes before its timed loop, and it is removed at process exit.
 */
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/profile.h"
#include "platform/os/drives.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"

namespace {

namespace fs = std::filesystem;

// The size of the copied file.
const std::uint32_t kMegabytes = kx::bench::fixedRows(64);

// D: is a temporary folder holding emp/ with 2000 small files and a source and a target of kMegabytes.
class Drive {
  public:
    // Builds the whole tree before any timing starts. The names run from F00000.DBF to F01999.DBF,
    // so F01000.DBF lies in the middle of the 2000 files.
    Drive() {
        std::string pattern = (fs::temp_directory_path() / "kxbench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::create_directory(root_ / "Emp");
        char name[32];
        for (int i = 0; i < 2000; ++i) {
            std::snprintf(name, sizeof name, "F%05d.DBF", i);
            std::ofstream(root_ / "Emp" / name) << "x";
        }
        // A 1 MiB block written kMegabytes times gives the source file exactly kMegabytes << 20
        // bytes, the figure the copy benchmarks report.
        std::string block(1 << 20, 'x');
        std::ofstream source(root_ / "source.dbf", std::ios::binary);
        for (std::uint32_t i = 0; i < kMegabytes; ++i)
            source << block;
        source.close();
        // The target exists before the first copy, so every timed copy overwrites a file of the
        // same size.
        fs::copy_file(root_ / "source.dbf", root_ / "target.dbf");
        // Maps D: to this folder so the resolve and copy benchmarks reach it by drive letter.
        kx::os::setDriveRoot('D', root_);
    }
    ~Drive() {
        std::error_code ignored;
        // The error_code form does not throw from the destructor, and any failure to remove is
        // ignored.
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

Drive& drive() {
    // A function-local static is built on first use and destroyed at exit, so the tree is made
    // once per process.
    static Drive instance;
    return instance;
}

void StatExact(benchmark::State& state) {
    fs::path path = drive().root() / "Emp" / "F01000.DBF";
    struct stat facts {};
    for (auto _ : state)
        benchmark::DoNotOptimize(::stat(path.c_str(), &facts));
}
BENCHMARK(StatExact);

void ResolveExact(benchmark::State& state) {
    // Called only for its side effect: it makes sure the tree exists and D: is mapped before the
    // timed loop.
    drive();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::os::resolvePath("D:\\Emp\\F01000.DBF"));
}
BENCHMARK(ResolveExact);

void ResolveOtherCase(benchmark::State& state) {
    drive();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::os::resolvePath("D:\\EMP\\f01000.dbf"));
}
BENCHMARK(ResolveOtherCase);

void CopyFilePlain(benchmark::State& state) {
    fs::path source = drive().root() / "source.dbf";
    fs::path target = drive().root() / "target.dbf";
    for (auto _ : state)
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    state.SetBytesProcessed(state.iterations() * (std::int64_t{kMegabytes} << 20));
}
BENCHMARK(CopyFilePlain)->Unit(benchmark::kMillisecond);

void CopyFileAtomic(benchmark::State& state) {
    drive();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::os::copyFile("D:\\source.dbf", "D:\\target.dbf", false));
    state.SetBytesProcessed(state.iterations() * (std::int64_t{kMegabytes} << 20));
}
BENCHMARK(CopyFileAtomic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
