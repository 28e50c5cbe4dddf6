/*
 * Runs the demo in two hosts, one after the other. The first builds the scene, renders and reports
 * it, and writes the pictures, the servers' data and an exported scene. The second loads what was
 * saved and must render the very same picture, which shows that nothing the picture needs was
 * lost. A standard exception on the way ends the program with its message and exit code 1.
 */
#include <cstdio>
#include <numbers>

#include "demo/artist.h"
#include "standin/core/files.h"
#include "standin/core/host.h"
#include "standin/core/platform.h"
#include "standin/scene/audio.h"
#include "standin/scene/scene_files.h"

namespace demo {
namespace {

using namespace standin;
namespace fs = std::filesystem;

// Few, because casts take turns at the service: more threads would only wait for each other.
constexpr int kFirstThreads = 2;
// Differs from the first count, so the comparison of the two pictures also covers a change in the
// number of threads.
constexpr int kSecondThreads = 1;

/// All that hosting the module takes.
template <class Work>
void InHost(int threads, const Work& work) {
    Host host{{.threads = threads}};
    host.LoadModule(BesideProgram(SATCHEL_MODULE));
    host.StartModule();
    work();
    // Reached only when the work returns normally. Each violation that the host lists on closing
    // then fails the run.
    for (const std::string& violation : host.Close()) Require(false, "the host reports: " + violation);
}

/// A slow swell, as of a burner. Answers its path, which is empty when this host has no sound.
std::string WriteBurnerSound(const fs::path& file) {
    if (!CanReadSound()) return {};
    constexpr int kRate = 8000;
    // Two seconds, over which the sine's argument goes from 0 to pi: the sound swells to 30000 at
    // sample 8000 and sinks back to almost 0. The peak stays below 32767, the limit of 16 bits.
    std::vector<std::int16_t> samples(2 * kRate);
    for (int i = 0; i < std::ssize(samples); ++i) {
        samples[i] = static_cast<std::int16_t>(30000 * std::sin(std::numbers::pi / 2 * i / kRate));
    }
    Require(WriteSound(PathToHost(file), kRate, samples), "cannot write " + PathToHost(file));
    return PathToHost(file);
}

/// The mean difference between neighbouring pixels.
double Grain(const Picture& picture) {
    // Takes one channel of each pixel and of the one stored before it. The division needs a
    // picture with at least one pixel.
    double sum = 0;
    for (std::size_t i = 1; i < picture.pixels.size(); ++i)
        sum += std::abs(picture.pixels[i][1] - picture.pixels[i - 1][1]);
    return sum / static_cast<double>(picture.pixels.size());
}

void Report(const Shot& shot, const Pictures& pictures, int materials) {
    // PoseAt includes the nodal motion, while the item's own channel still holds the height of
    // 500, so a cabin that was not moved fails the check. All the checks come before the first
    // line is printed.
    const double ground = ItemNamed("Cabin").PoseAt(Shot::kTime).position.y;
    Require(ground < ItemNamed("Cabin").position.At(Shot::kTime).y, "the ray found no ground under the cabin");
    Require(pictures.trees > 0, "no tree was placed");
    Require(Grain(pictures.clean) < Grain(pictures.noisy), "the noise was not reduced");
    Require(pictures.peakAfter < pictures.peakBefore, "the highlights were not compressed");

    std::printf("morph mixer         shaped the terrain: %s\n", shot.mixer.Describe().c_str());
    std::printf("instance generator  scattered and relaxed %zu trees\n", pictures.trees);
    std::printf("ray-cast node       found the ground %.1f m above the lake\n", ground);
    std::printf("nodal motion        set the cabin down there\n");
    if (CanReadSound()) {
        std::printf("audio channel       lifted the balloon by %.1f m\n", shot.balloonHeight.Apply(Shot::kTime));
    } else {
        std::printf("audio channel       skipped: this host was built without libsndfile\n");
    }
    // The y of a unit vector is the sine of its height: 0.5 would print as 30 degrees.
    std::printf("physical sky        put the sun %.1f degrees above the horizon\n",
                std::asin(DirectionToSun().y) * 180 / std::numbers::pi);
    std::printf("material service    made %d surfaces\n", materials);
    std::printf("spatial query       cast every ray of %d by %d pixels\n", pictures.clean.width, pictures.clean.height);
    std::printf("noise reduction     lowered the grain from %.4f to %.4f\n", Grain(pictures.noisy),
                Grain(pictures.clean));
    std::printf("tone mapping        compressed the brightest luminance from %.2f to %.2f\n", pictures.peakBefore,
                pictures.peakAfter);
}

void Run(const fs::path& folder) {
    const fs::path work = folder / "demo-files";
    const std::string target = PathToHost(work / "export");
    // Removes what an earlier run left, so that the second host can find only files of this one.
    fs::remove_all(work);
    fs::create_directories(work / "project");

    Picture first{0, 0};
    std::string exportedScene;
    InHost(kFirstThreads, [&] {
        const int materials = BuildScene();
        {
            // The block ends the life of the servers once they are saved, while the scene's items
            // stay for the export.
            Shot shot;
            SetUp(shot, WriteBurnerSound(work / "burner.wav"));
            const Pictures pictures = shot.Render();
            Report(shot, pictures, materials);
            WritePng(folder / "noisy.png", pictures.noisy);
            // Keeps a copy of the clean picture outside this host for the comparison at the end.
            WritePng(folder / "demo.png", first = pictures.clean);
            shot.Save(work / "servers");
        }
        std::printf("spindle tree        re-parented a link: %s\n", AttachAnchorToRope().c_str());
        exportedScene = ExportScene(PathToHost(work / "project"), PathToHost(work / "library"), target);
        std::printf("content manager     gathered the scene's files in %s\n", target.c_str());
    });

    // With the original objects gone, the exported scene has to do with the copies that were
    // gathered.
    fs::remove_all(work / "library");
    InHost(kSecondThreads, [&] {
        SetContentDirectory(target);
        // The scene comes back before the servers are made and loaded, the same order as in the
        // first host.
        Require(LoadScene(exportedScene), "cannot load " + exportedScene);
        Shot shot;
        shot.Load(work / "servers");
        // Compares for equality and not within a tolerance, so any difference in a pixel fails.
        Require(shot.Render().clean == first, "the loaded scene gives another picture");
    });
    std::printf("A fresh host made the very same picture of the saved scene: %s\n",
                PathToHost(folder / "demo.png").c_str());
}

}  // namespace
}  // namespace demo

int main(int argc, char** argv) try {
    demo::Run(std::filesystem::absolute(argc > 1 ? argv[1] : "."));
} catch (const std::exception& error) {
    std::fprintf(stderr, "demo: %s\n", error.what());
    return 1;
}
