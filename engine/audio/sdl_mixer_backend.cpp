#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <tuple>

namespace mordane
{
namespace
{

constexpr int kChunkFrames = 1024; // about 23 ms of latency at 44.1 kHz
constexpr int kPitchSteps = 100;   // pitch is rounded to hundredths
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;
constexpr std::size_t kMaxChunks = 256;
// Half a mixer volume step (1/256): Apply does not send gain changes this small.
constexpr float kVolumeEpsilon = 0.5f / MIX_MAX_VOLUME;
constexpr float kPanEpsilon = 0.01f;
// The far ear still hears a little of a sound hard to one side.
constexpr float kFarEar = 0.2f;

// Written by the mixer thread when a channel ends; read on the main thread. The callback does
// nothing else: no Mix_* call may run inside it.
std::array<std::atomic<std::uint32_t>, SdlMixerBackend::kChannels> gFinished{};
bool gOpen = false;

void OnChannelFinished(int channel)
{
    if (channel >= 0 && channel < SdlMixerBackend::kChannels)
    {
        // A count rather than a flag: the main thread compares it with the value it last saw, so
        // nothing is reset across threads and wrap-around does no harm.
        gFinished[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_release);
    }
}

// The sound libraries below SDL print screens of their own complaints on stderr while they look
// for a device (none on a headless box or a remote session). Our caller says it once, in one
// warning line, so they are sent to /dev/null while the device is opened.
class QuietStderr
{
  public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0)
        {
            ::dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0)
        {
            ::close(sink);
        }
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved_ >= 0)
        {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Closing the sound system after a device failed to open waits out the sound library's device
// watcher, which sleeps a tenth of a second between looks: that wait is spent on a thread of its
// own instead of before the window opens. A later open, and the end of the program, wait for it.
class SoundSystemCloser
{
  public:
    ~SoundSystemCloser() { Wait(); }
    void CloseLater()
    {
        Wait();
        thread_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    }
    void Wait()
    {
        if (thread_.joinable())
        {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

SoundSystemCloser& Closer()
{
    static SoundSystemCloser closer;
    return closer;
}

int PitchStep(float pitch)
{
    // Clamping comes first, so steps run from 25 to 400. A pitch of 1.234 becomes step 123; zero
    // or a negative pitch becomes 25.
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error)
{
    assert(!gOpen && "one mixer at a time");
    Closer().Wait();
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0)
    {
        error = Mix_GetError();
        Closer().CloseLater();
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
    {
        error = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    for (auto& f : gFinished)
    {
        f.store(0);
    }
    Mix_ChannelFinished(&OnChannelFinished);
    gOpen = true;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, std::uint16_t format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels)
{
}

SdlMixerBackend::~SdlMixerBackend()
{
    // The order matters: the callback goes first, then the channels halt, and only then are the
    // chunks freed, since a playing channel reads their PCM.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
    {
        Mix_FreeChunk(c.chunk);
    }
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

// Looks up the chunk for this clip and pitch step, converting the clip on a miss. The cache keeps
// ownership of the result. On nullptr the conversion or the wrapping failed and nothing was
// cached.
Mix_Chunk* SdlMixerBackend::ChunkFor(const ClipPtr& clip, float pitch)
{
    int step = PitchStep(pitch);
    auto key = std::make_pair(clip.get(), step);
    if (auto it = chunks_.find(key); it != chunks_.end())
    {
        return it->second.chunk;
    }
    // A soft limit: while every cached clip is still held elsewhere, nothing can be purged and the
    // cache grows past 256.
    if (chunks_.size() >= kMaxChunks)
    {
        PurgeChunks();
    }
    // Resampling from a pretended source rate gives the pitch: a clip read as if recorded at
    // 1.5 x 44100 Hz plays 1.5 times as fast on the device.
    int sourceRate =
        static_cast<int>(std::lround(static_cast<double>(AudioClip::kFrequency) * step / kPitchSteps));
    // Step 150 gives a source rate of 66150 Hz, so on a 44100 Hz device the converted clip has
    // about two thirds of its frames.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0)
    {
        return nullptr;
    }
    Chunk c;
    c.clip = clip;
    std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    // SDL converts in place and may need len_mult times the input size on the way, so the buffer
    // starts that large and is cut to the converted length afterwards.
    c.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.pcm.data(), clip->samples().data(), bytes);
    std::size_t converted = bytes;
    if (cvt.needed != 0)
    {
        cvt.buf = c.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0)
        {
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    c.pcm.resize(converted);
    c.pcm.shrink_to_fit();
    // The chunk only points into the PCM, so it is made after the last resize. Moving the vector
    // into the map keeps its heap block, and with it this pointer.
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (c.chunk == nullptr)
    {
        return nullptr;
    }
    return chunks_.emplace(key, std::move(c)).first->second.chunk;
}

void SdlMixerBackend::PurgeChunks()
{
    // Drops chunks of clips nobody else holds any more and no channel is playing.
    for (auto it = chunks_.begin(); it != chunks_.end();)
    {
        bool inUse =
            std::any_of(channels_.begin(), channels_.end(),
                        [&](const Channel& ch) { return ch.id != kNoVoice && ch.clip == it->second.clip; });
        // A use count of 1 means the cache holds the last reference to the clip.
        if (!inUse && it->second.clip.use_count() == 1)
        {
            // This frees only the wrapper, as the PCM belongs to the vector; erasing the entry
            // then frees that.
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void SdlMixerBackend::DrainFinished()
{
    // A finish may belong to an earlier voice of the channel (a stolen one, or one that ended
    // just before the channel was reused): the mixer's own state decides.
    for (int i = 0; i < kChannels; ++i)
    {
        Channel& ch = channels_[static_cast<std::size_t>(i)];
        std::uint32_t finished = gFinished[static_cast<std::size_t>(i)].load(std::memory_order_acquire);
        // Several finishes since the last drain show up as a single change, which is enough
        // because the mixer is asked below.
        if (finished == ch.finishSeen)
        {
            continue;
        }
        ch.finishSeen = finished;
        if (ch.id != kNoVoice && Mix_Playing(i) == 0)
        {
            Release(i);
        }
    }
}

void SdlMixerBackend::Release(int channel)
{
    Channel& ch = channels_[static_cast<std::size_t>(channel)];
    ch.id = kNoVoice;
    ch.clip.reset();
    ch.paused = false;
}

// Returns a usable channel in every case, ending a voice if all are taken. The channel comes back
// released, and the caller fills it in.
int SdlMixerBackend::FreeChannel()
{
    DrainFinished();
    for (int i = 0; i < kChannels; ++i)
    {
        if (channels_[static_cast<std::size_t>(i)].id == kNoVoice && Mix_Playing(i) == 0)
        {
            return i;
        }
    }
    // All busy: steal the quietest one-shot, else the quietest loop; the oldest among equals.
    int best = -1;
    for (int i = 0; i < kChannels; ++i)
    {
        const Channel& ch = channels_[static_cast<std::size_t>(i)];
        if (best < 0)
        {
            best = i;
            continue;
        }
        const Channel& b = channels_[static_cast<std::size_t>(best)];
        // Tuples compare left to right and false sorts before true, so a one-shot at gain 0.8 goes
        // before a loop at gain 0.1. The gain is the one from the last Apply, not a fresh one.
        auto rank = [](const Channel& c)
        { return std::make_tuple(c.settings.loop, c.applied.gain, c.order); };
        if (rank(ch) < rank(b))
        {
            best = i;
        }
    }
    Mix_HaltChannel(best);
    Channel& stolen = channels_[static_cast<std::size_t>(best)];
    // Mix_HaltChannel has already run the finish callback, so the counter moved; marking it as
    // seen keeps that finish from being charged to the next voice.
    stolen.finishSeen = gFinished[static_cast<std::size_t>(best)].load(std::memory_order_acquire);
    Release(best);
    return best;
}

VoiceId SdlMixerBackend::StartVoice(const ClipPtr& clip, const VoiceSettings& settings, VoiceId id)
{
    // The chunk comes before the channel, so a clip that fails to convert does not cost another
    // voice its place.
    Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
    if (chunk == nullptr)
    {
        return kNoVoice;
    }
    int channel = FreeChannel();
    Channel& ch = channels_[static_cast<std::size_t>(channel)];
    ch.id = id;
    ch.clip = clip;
    ch.settings = settings;
    ch.paused = false;
    ch.order = ++started_;
    // Volume and panning go on before the channel starts, so the first block is already right.
    Apply(channel, true);
    // A loop count of -1 repeats without end; 0 plays the chunk once.
    if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0)
    {
        Release(channel);
        return kNoVoice;
    }
    return id;
}

// Works out gain and pan from the channel's settings and sends the mixer only changes beyond the
// epsilons. A starting voice needs force, because the applied mix is still that of the channel's
// previous voice.
void SdlMixerBackend::Apply(int channel, bool force)
{
    Channel& ch = channels_[static_cast<std::size_t>(channel)];
    Mix mix = MixFor(ch.settings);
    if (force || std::fabs(mix.gain - ch.applied.gain) > kVolumeEpsilon)
    {
        Mix_Volume(channel, static_cast<int>(std::lround(mix.gain * MIX_MAX_VOLUME)));
    }
    if (force || std::fabs(mix.pan - ch.applied.pan) > kPanEpsilon)
    {
        // Panning only lowers the far side. A pan of 0.5 gives left 0.5 and right 1.0, sent as 128
        // and 255; a pan of 1 leaves the left at 0.2, sent as 51.
        float left = std::clamp(1.0f - mix.pan, kFarEar, 1.0f);
        float right = std::clamp(1.0f + mix.pan, kFarEar, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.0f)),
                       static_cast<Uint8>(std::lround(right * 255.0f)));
    }
    ch.applied = mix;
}

int SdlMixerBackend::FindChannel(VoiceId voice) const
{
    // Idle channels carry kNoVoice as their id, so without this check it would match the first
    // idle one.
    if (voice == kNoVoice)
    {
        return -1;
    }
    for (int i = 0; i < kChannels; ++i)
    {
        if (channels_[static_cast<std::size_t>(i)].id == voice)
        {
            return i;
        }
    }
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice)
{
    int channel = FindChannel(voice);
    if (channel < 0)
    {
        return;
    }
    Mix_HaltChannel(channel);
    channels_[static_cast<std::size_t>(channel)].finishSeen =
        gFinished[static_cast<std::size_t>(channel)].load(std::memory_order_acquire);
    Release(channel);
}

void SdlMixerBackend::StopAll()
{
    Mix_HaltChannel(-1);
    for (int i = 0; i < kChannels; ++i)
    {
        // The halt above raised the counters of the channels that were playing, so they are read
        // only now.
        channels_[static_cast<std::size_t>(i)].finishSeen =
            gFinished[static_cast<std::size_t>(i)].load(std::memory_order_acquire);
        Release(i);
    }
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused)
{
    int channel = FindChannel(voice);
    if (channel < 0)
    {
        return;
    }
    Channel& ch = channels_[static_cast<std::size_t>(channel)];
    if (ch.paused == paused)
    {
        return;
    }
    ch.paused = paused;
    if (paused)
    {
        Mix_Pause(channel);
    }
    else
    {
        Mix_Resume(channel);
    }
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const
{
    int channel = FindChannel(voice);
    return channel >= 0 && !channels_[static_cast<std::size_t>(channel)].paused && Mix_Playing(channel) != 0;
}

bool SdlMixerBackend::Exists(VoiceId voice) const
{
    int channel = FindChannel(voice);
    // Mix_Playing is also nonzero for a paused channel, so a paused voice still exists although
    // IsPlaying is false.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume)
{
    int channel = FindChannel(voice);
    if (channel >= 0)
    {
        channels_[static_cast<std::size_t>(channel)].settings.volume = volume;
        Apply(channel, false);
    }
}

void SdlMixerBackend::SetPosition(VoiceId voice, const Vector3& position)
{
    int channel = FindChannel(voice);
    if (channel >= 0)
    {
        // Only stored here; the next Advance turns it into gain and pan, so several moves between
        // two calls cost one update.
        channels_[static_cast<std::size_t>(channel)].settings.position = position;
    }
}

std::optional<VoiceState> SdlMixerBackend::Describe(VoiceId voice) const
{
    int channel = FindChannel(voice);
    if (channel < 0)
    {
        return std::nullopt;
    }
    const Channel& ch = channels_[static_cast<std::size_t>(channel)];
    // Worked out afresh, so it reflects a new position before the mixer has been told. Time into
    // the clip is not tracked here and is reported as 0.
    Mix mix = MixFor(ch.settings);
    return VoiceState{ch.clip, ch.settings, ch.paused, mix.gain, mix.pan, 0.0};
}

// Counts channels not yet released: a voice that has ended stays in the count until the next
// drain, though Exists is already false for it.
int SdlMixerBackend::VoiceCount() const
{
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.id != kNoVoice; }));
}

std::vector<VoiceId> SdlMixerBackend::Voices() const
{
    std::vector<VoiceId> out;
    for (const Channel& c : channels_)
    {
        if (c.id != kNoVoice)
        {
            out.push_back(c.id);
        }
    }
    return out;
}

void SdlMixerBackend::Advance(float realSeconds)
{
    clock_ += realSeconds;
    DrainFinished();
    for (int i = 0; i < kChannels; ++i)
    {
        const Channel& ch = channels_[static_cast<std::size_t>(i)];
        // Voices without a spatial part are skipped, as SetVolume applies its change itself.
        if (ch.id != kNoVoice && ch.settings.spatialBlend > 0.0f)
        {
            Apply(i, false);
        }
    }
}

} // namespace mordane
