// saver_options_test.cpp: reading scrlsave's command line: the hosts' options, Qt's, help, version and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/saver/hack_options.h"

namespace quillora {
namespace {

using Words = std::vector<std::string>;

std::string Joined(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += "[" + word + "]";
  return text.empty() ? "(none)" : text;
}

TEST(HackOptionsTest, WhatEachCommandLineAsks) {
  struct Case {
    Words arguments;
    HackRequest request;
    std::string problem;  // kRefuse only
    bool fps = false;
  };
  const HackRequest run = HackRequest::kRun, help = HackRequest::kHelp, version = HackRequest::kVersion,
                    refuse = HackRequest::kRefuse;
  const Case cases[] = {
      // The saver, as users and the old hosts start it.
      {{}, run, ""},
      {{"/s"}, run, ""},
      {{"-s"}, run, ""},
      {{"/S"}, run, ""},
      {{"/C"}, run, ""},  // the capital runs the saver, as it always did
      // The configuration dialog reads no further than its switch, even past the toolkit's options.
      {{"-c", "--bogus"}, run, ""},
      {{"/c:1234"}, run, ""},
      {{"-platform", "offscreen", "-c", "stray"}, run, ""},
      // What saver hosts pass to every hack, with one dash or two and values after a blank or "=".
      {{"-root"}, run, ""},
      {{"--root"}, run, ""},
      {{"-window", "-install", "-mono", "-pair"}, run, ""},
      {{"-window-id", "0x10"}, run, ""},
      {{"--window-id=0x10"}, run, ""},
      {{"-window-id=16"}, run, ""},
      {{"-display", ":0", "--display=:1"}, run, ""},
      {{"-visual", "default", "-geometry", "640x480"}, run, ""},
      {{"-delay", "5", "--delay=7"}, run, ""},
      {{"-delay", "x"}, run, ""},            // a value is the saver's to judge
      {{"-window-id", "--bogus"}, run, ""},  // the value of -window-id, whatever it looks like
      {{"-fps"}, run, "", true},
      {{"--fps", "--root"}, run, "", true},
      {{"-fps", "-no-fps"}, run, "", false},  // the last one holds
      {{"--no-fps", "--fps"}, run, "", true},
      // Qt's own options.
      {{"-platform", "offscreen", "--platform", "xcb", "-style=fusion", "-reverse", "-qwindowtitle", "x"}, run, ""},
      // Help and version need nothing else right.
      {{"-h"}, help, ""},
      {{"--help"}, help, ""},
      {{"-help"}, help, ""},
      {{"--bogus", "--help"}, help, ""},
      {{"--version", "--help"}, help, ""},
      {{"--version"}, version, ""},
      {{"-version"}, version, ""},
      {{"-root", "--bogus", "--version"}, version, ""},
      // Refusals name the first thing wrong.
      {{"--bogus"}, refuse, "unrecognised option \"--bogus\""},
      {{"-root", "-foreign-switch", "42"}, refuse, "unrecognised option \"-foreign-switch\""},
      {{"-C"}, refuse, "unrecognised option \"-C\""},
      {{"/p", "123"}, refuse, "unrecognised option \"/p\""},
      {{"--"}, refuse, "unrecognised option \"--\""},
      {{"TREES.scn"}, refuse, "unexpected argument \"TREES.scn\""},
      {{"-"}, refuse, "unexpected argument \"-\""},
      {{"-root", "-delay"}, refuse, "option \"-delay\" needs a value"},
      {{"--window-id"}, refuse, "option \"--window-id\" needs a value"},
      {{"-fps=1"}, refuse, "option \"-fps\" takes no value"},
      {{"-root", "--set-desktop"}, refuse, "unrecognised option \"--set-desktop\""},  // only alone, first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const HackOptions options = ReadHackOptions(c.arguments);
    EXPECT_EQ(options.request, c.request);
    EXPECT_EQ(options.problem, c.problem);
    EXPECT_EQ(options.fps, c.fps);
  }
}

TEST(HackOptionsTest, TheToolkitsOptionsAndTheirValuesAreTakenOutForTheModeDecision) {
  EXPECT_EQ(WithoutToolkitOptions({"-platform", "offscreen", "-display", ":0", "-root", "-geometry", "1x1",
                                   "--style=fusion", "-reverse", "-delay", "4", "--visual", "default"}),
            (Words{"-root", "-delay", "4"}));
  // The value of a saver's option stays with it, even one that looks like the toolkit's.
  EXPECT_EQ(WithoutToolkitOptions({"-window-id", "-reverse", "-c"}), (Words{"-window-id", "-reverse", "-c"}));
  EXPECT_EQ(WithoutToolkitOptions({"-display", ":0", "-c"}), (Words{"-c"}));
}

TEST(HackOptionsTest, TheToolkitIsGivenNoGeometryAndNoVisual) {
  EXPECT_EQ(ToolkitArguments({"-geometry", "640x480", "-visual=default", "--visual", "0x21", "-display", ":0", "-root",
                              "--geometry=1x1", "-fps"}),
            (Words{"-display", ":0", "-root", "-fps"}));
  EXPECT_EQ(ToolkitArguments({"-window-id", "-geometry"}), (Words{"-window-id", "-geometry"}));
}

TEST(HackOptionsTest, TheUsageNamesEveryOptionAHostPassesAndTheVersionIsTheProjects) {
  const std::string usage = HackUsage();
  EXPECT_EQ(usage.rfind("usage: scrlsave", 0), 0u);
  for (const char* option :
       {"-c, /c", "-s, /s", "-root", "-window-id ID", "-delay SECONDS", "-fps, -no-fps", "-display NAME", "-window",
        "-install", "-mono", "-pair", "-geometry G", "-visual V", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  EXPECT_EQ(HackVersion(), "scrlsave (Quillora) " QUILLORA_VERSION "\n");
}

}  // namespace
}  // namespace quillora
