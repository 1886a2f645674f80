// A fixture for tests that feed the random stream a script of draws: every test
// starts and ends with no script and the scene's globals at their start values.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/Random.h"
#include "render/SceneGlobalsReset.h"

class ScriptedSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearRandScript();
    ResetSceneGlobals();
  }
  void TearDown() override {
    ClearRandScript();
    ResetSceneGlobals();
  }
  // The draws the random stream gives from now on, kept alive by the fixture.
  void Script(std::vector<int> draws) {
    script_ = std::move(draws);
    SetRandScript(script_.data(), script_.size());
  }

 private:
  std::vector<int> script_;
};
