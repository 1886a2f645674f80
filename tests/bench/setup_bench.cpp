// The scene set-up's work that needs no device: placing and building the 18
// fish with their fins posed, and decoding the eleven pictures with their mip
// chains. Pictures come from SHOAL_BENCH_MEDIA (a folder holding floor.jpg,
// block.jpg and gazouA.jpg .. gazouI.jpg) when it is set, else noisy pictures
// are made here at the sizes the media generator writes: 256 x 256 for the floor
// and the block, 512 x 512 for the nine block pictures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/ImageMip.h"
#include "app/JpegDecode.h"
#include "app/Random.h"
#include "scene/FishPlacement.h"
#include "scene/PicturePaths.h"
#include "sim/SceneSetUp.h"
#include "tests/unit/jpeg_test_images.h"

namespace {

std::vector<std::uint8_t> EncodeNoisy(std::uint32_t side, unsigned seed) {
  std::mt19937 noise(seed);
  return jpegtest::EncodeRows(side, side, 3, 90, false, [&](std::uint32_t y, std::uint8_t* row) {
    for (std::uint32_t x = 0; x < side; ++x) {
      const int n = static_cast<int>(noise() % 64);
      row[3 * x] = static_cast<std::uint8_t>((x + n) & 0xFF);
      row[3 * x + 1] = static_cast<std::uint8_t>((y + n) & 0xFF);
      row[3 * x + 2] = static_cast<std::uint8_t>((seed * 40 + n) & 0xFF);
    }
  });
}

std::vector<std::vector<std::uint8_t>> LoadPictures() {
  std::vector<std::string> names = {"floor.jpg", "block.jpg"};
  for (int k = 0; k < 9; ++k) {
    char name[11];
    PictureFileName(k, name);
    names.push_back(name);
  }
  std::vector<std::vector<std::uint8_t>> files;
  if (const char* folder = std::getenv("SHOAL_BENCH_MEDIA")) {
    for (const std::string& n : names) {
      std::ifstream in(std::string(folder) + "/" + n, std::ios::binary);
      files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  } else {
    for (unsigned k = 0; k < names.size(); ++k) files.push_back(EncodeNoisy(k < 2 ? 256 : 512, k + 1));
  }
  return files;
}

void BuildSchool() {
  Fish* fish = static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish)));
  Vec3 followers[SchoolFishCount];
  static float distances[SchoolFishCount][SchoolFishCount];
  PlaceAndBuildSchool(fish, followers);
  PoseSchoolFins(fish);
  MeasureStartDistances(fish, distances);
  benchmark::DoNotOptimize(fish[17].BodyVertices[0][0][0]);
  std::free(fish);
}

bool DecodePictures(const std::vector<std::vector<std::uint8_t>>& files) {
  for (const std::vector<std::uint8_t>& f : files) {
    PixelImage picture;
    if (DecodeJpeg(f.data(), f.size(), JpegMaxSide, &picture) != JpegOk) return false;
    std::vector<PixelImage> levels;
    BuildMipChain(std::move(picture), &levels);
    benchmark::DoNotOptimize(levels.back().Pixels[0]);
  }
  return true;
}

void BM_SceneSetUpWithoutDevice(benchmark::State& state) {
  const auto files = LoadPictures();
  SeedRand(1);
  for (auto _ : state) {
    BuildSchool();
    if (!DecodePictures(files)) {
      state.SkipWithError("a picture did not decode");
      break;
    }
  }
}
BENCHMARK(BM_SceneSetUpWithoutDevice)->Unit(benchmark::kMillisecond);

void BM_BuildSchool(benchmark::State& state) {
  SeedRand(1);
  for (auto _ : state) BuildSchool();
}
BENCHMARK(BM_BuildSchool)->Unit(benchmark::kMillisecond);

void BM_DecodeElevenPictures(benchmark::State& state) {
  const auto files = LoadPictures();
  for (auto _ : state)
    if (!DecodePictures(files)) {
      state.SkipWithError("a picture did not decode");
      break;
    }
}
BENCHMARK(BM_DecodeElevenPictures)->Unit(benchmark::kMillisecond);

}  // namespace
