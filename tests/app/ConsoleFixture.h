#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "engine/data/Json.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw::test {

// A console over a headless engine, with the two checked ways of asking it something.
struct ConsoleFixture : EngineFixture {
  using EngineFixture::EngineFixture;

  Console console{engine};

  // The answer's value, after checking that the command succeeded.
  Json Value(const std::string& line) {
    Json answer = Json::parse(console.Execute(line));
    EXPECT_TRUE(answer.at("ok").get<bool>()) << line << " -> " << answer.dump();
    return answer.value("value", Json());
  }
  // The error, after checking that the command was refused.
  std::string Fails(const std::string& line) {
    Json answer = Json::parse(console.Execute(line));
    EXPECT_FALSE(answer.at("ok").get<bool>()) << line << " -> " << answer.dump();
    return answer.value("error", "");
  }
};

}  // namespace gw::test
