// The filter library is loaded the first time a filter is asked for, not when the program starts.
// Only the tempo stretcher uses it, and loading it brings thirty libraries of its own (speech
// voices, speech recognition, linear algebra, video and GPU filters among them): about 10 MiB
// resident and some 25 ms of the start in every run, for an effect most runs never apply.
//
// The program does not link the library. These definitions take the names of the few calls the
// engine makes and hand each on to the library once it is loaded; where it cannot be loaded each
// reports a failure (no graph, no filter, a negative code), which the callers turn into their own
// clear error.

#include <cstdint> // before the library's headers, which need its constant macros in C++
#include <dlfcn.h>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/macros.h>
}

namespace {

// The library with the interface the headers describe (a new major version changes it).
constexpr const char *LibraryName = "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR);

struct TFilterCalls
{
    decltype(&::avfilter_graph_alloc) GraphAlloc = nullptr;
    decltype(&::avfilter_graph_free) GraphFree = nullptr;
    decltype(&::avfilter_graph_create_filter) CreateFilter = nullptr;
    decltype(&::avfilter_graph_config) GraphConfig = nullptr;
    decltype(&::avfilter_get_by_name) GetByName = nullptr;
    decltype(&::avfilter_link) Link = nullptr;
    decltype(&::av_buffersrc_add_frame_flags) AddFrame = nullptr;
    decltype(&::av_buffersink_get_frame) GetFrame = nullptr;
};

template<class T>
bool Find(void *library, const char *name, T &call)
{
    call = reinterpret_cast<T>(dlsym(library, name));
    return call != nullptr;
}

TFilterCalls LoadCalls()
{
    TFilterCalls calls;
    // Kept loaded for the rest of the run, as a linked library would be.
    void *library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return calls;
    }
    TFilterCalls found;
    if (Find(library, "avfilter_graph_alloc", found.GraphAlloc)
        && Find(library, "avfilter_graph_free", found.GraphFree)
        && Find(library, "avfilter_graph_create_filter", found.CreateFilter)
        && Find(library, "avfilter_graph_config", found.GraphConfig)
        && Find(library, "avfilter_get_by_name", found.GetByName)
        && Find(library, "avfilter_link", found.Link)
        && Find(library, "av_buffersrc_add_frame_flags", found.AddFrame)
        && Find(library, "av_buffersink_get_frame", found.GetFrame)) {
        calls = found;
    }
    return calls;
}

/// The library's calls, or null where it could not be loaded whole.
const TFilterCalls *Loaded()
{
    static const TFilterCalls calls = LoadCalls();
    return calls.GraphAlloc != nullptr ? &calls : nullptr;
}

} // namespace

extern "C" {

AVFilterGraph *avfilter_graph_alloc(void)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->GraphAlloc() : nullptr;
}

void avfilter_graph_free(AVFilterGraph **graph)
{
    if (graph == nullptr || *graph == nullptr) {
        return;
    }
    if (const TFilterCalls *calls = Loaded()) {
        calls->GraphFree(graph);
    }
}

const AVFilter *avfilter_get_by_name(const char *name)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->GetByName(name) : nullptr;
}

int avfilter_graph_create_filter(AVFilterContext **context,
                                 const AVFilter *filter,
                                 const char *name,
                                 const char *args,
                                 void *opaque,
                                 AVFilterGraph *graph)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->CreateFilter(context, filter, name, args, opaque, graph)
                            : AVERROR(ENOSYS);
}

int avfilter_link(AVFilterContext *source,
                  unsigned sourcePad,
                  AVFilterContext *sink,
                  unsigned sinkPad)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->Link(source, sourcePad, sink, sinkPad) : AVERROR(ENOSYS);
}

int avfilter_graph_config(AVFilterGraph *graph, void *logContext)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->GraphConfig(graph, logContext) : AVERROR(ENOSYS);
}

int av_buffersrc_add_frame_flags(AVFilterContext *source, AVFrame *frame, int flags)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->AddFrame(source, frame, flags) : AVERROR(ENOSYS);
}

int av_buffersink_get_frame(AVFilterContext *sink, AVFrame *frame)
{
    const TFilterCalls *calls = Loaded();
    return calls != nullptr ? calls->GetFrame(sink, frame) : AVERROR(ENOSYS);
}

} // extern "C"
