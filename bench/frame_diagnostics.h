#pragma once

// What frame_bench measures beside the wall clock, to tell a frame's own work from the machine's
// other load: the scheduler's account of the time the process's threads waited for a processor,
// a per-frame trace, and a list of one frame's draw calls with the fragments each shades.

#include <epoxy/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gw::bench {

// The time all threads of the process have spent runnable but waiting for a processor (the
// second field of /proc/self/task/*/schedstat), for the threads alive when it was made: the
// software renderer's workers start with the context.
class RunQueueWait {
 public:
  RunQueueWait() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      int fd = open((task.path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) files_.push_back(fd);
    }
  }
  ~RunQueueWait() {
    for (int fd : files_) close(fd);
  }
  RunQueueWait(const RunQueueWait&) = delete;
  RunQueueWait& operator=(const RunQueueWait&) = delete;

  double TotalMs() const {
    double total = 0;
    for (int fd : files_) {
      char text[128];
      ssize_t n = pread(fd, text, sizeof text - 1, 0);
      if (n <= 0) continue;
      text[n] = 0;
      unsigned long long run = 0, wait = 0;
      if (std::sscanf(text, "%llu %llu", &run, &wait) == 2)
        total += static_cast<double>(wait) * 1e-6;
    }
    return total;
  }

 private:
  std::vector<int> files_;
};

// With GW_FRAME_BENCH_TRACE=PREFIX, one line per frame into PREFIX_<case>.csv: wall and processor
// time, the threads' wait for a processor, the parts of the frame and the fragments shaded per
// pixel (where the driver counts them).
class FrameTrace {
 public:
  explicit FrameTrace(const std::string& name) {
    const char* prefix = std::getenv("GW_FRAME_BENCH_TRACE");
    if (!prefix) return;
    file_ = std::fopen((std::string(prefix) + "_" + name + ".csv").c_str(), "w");
    if (!file_) return;
    std::fprintf(file_, "frame,wall_ms,cpu_ms,wait_ms,step_ms,render_ms,present_ms,fragments\n");
    if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) glGenQueries(1, &query_);
  }
  ~FrameTrace() {
    if (query_) glDeleteQueries(1, &query_);
    if (file_) std::fclose(file_);
  }
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  bool on() const { return file_ != nullptr; }
  void Begin() {
    if (query_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, query_);
  }
  void End(double wallMs, double cpuMs, double waitMs, double stepMs, double renderMs,
           double presentMs, double pixels) {
    GLuint64 fragments = 0;
    if (query_) {
      glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
      glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &fragments);
    }
    std::fprintf(file_, "%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.3f\n", frame_++, wallMs, cpuMs, waitMs,
                 stepMs, renderMs, presentMs, static_cast<double>(fragments) / pixels);
  }

 private:
  FILE* file_ = nullptr;
  GLuint query_ = 0;
  int frame_ = 0;
};

// The frame of each timed run that the shot and the draw list are taken of (an extra frame,
// outside the timing): GW_FRAME_BENCH_AT, 0 (before the first) when it is not set.
inline int DiagnosticFrame() {
  const char* at = std::getenv("GW_FRAME_BENCH_AT");
  return at ? std::max(0, std::atoi(at)) : 0;
}

// With GW_FRAME_BENCH_DRAWS set, the draw calls of the frames run inside Run are listed on
// standard error with the fragments each shades per pixel of the window, its program and
// whether it blends: which layers cover the screen.
class DrawList {
 public:
  template <typename Frame>
  static void Run(const std::string& name, double pixels, Frame frame) {
    if (!std::getenv("GW_FRAME_BENCH_DRAWS") ||
        !epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
      return;
    std::fprintf(stderr, "draw calls of frame %d, %s:\n", DiagnosticFrame(), name.c_str());
    pixels_ = pixels;
    glGenQueries(1, &query_);
    arrays_ = epoxy_glDrawArrays;
    instanced_ = epoxy_glDrawElementsInstanced;
    epoxy_glDrawArrays = DrawArrays;
    epoxy_glDrawElementsInstanced = DrawElementsInstanced;
    frame();
    epoxy_glDrawArrays = arrays_;
    epoxy_glDrawElementsInstanced = instanced_;
    glDeleteQueries(1, &query_);
  }

 private:
  template <typename Draw>
  static void Counted(const char* kind, long vertices, Draw draw) {
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, query_);
    draw();
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
    GLuint64 fragments = 0;
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &fragments);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    std::fprintf(stderr, "  %-9s %6ld vertices, program %2d%s: %.3f fragments a pixel\n", kind,
                 vertices, program, glIsEnabled(GL_BLEND) ? ", blended" : "",
                 static_cast<double>(fragments) / pixels_);
  }
  static void GLAPIENTRY DrawArrays(GLenum mode, GLint first, GLsizei count) {
    Counted("arrays", count, [&] { arrays_(mode, first, count); });
  }
  static void GLAPIENTRY DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type,
                                               const void* indices, GLsizei instances) {
    Counted("instanced", static_cast<long>(count) * instances,
            [&] { instanced_(mode, count, type, indices, instances); });
  }

  static inline PFNGLDRAWARRAYSPROC arrays_ = nullptr;
  static inline PFNGLDRAWELEMENTSINSTANCEDPROC instanced_ = nullptr;
  static inline GLuint query_ = 0;
  static inline double pixels_ = 1;
};

}  // namespace gw::bench
