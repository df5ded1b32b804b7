// norvane-prep from outside: the bitmaps it writes, its refusals and its
// care for the files around it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "picture/picture_makers.h"
#include "picture/prepare.h"
#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// A file that cannot be opened gives empty bytes rather than a failure here; the test that uses it
// then fails on what it compares.
Bytes source_file(const std::string& path) {
  std::ifstream in(std::string(NORVANE_SOURCE_DIR) + "/" + path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tests run the program on files in a test folder and compare its status, its output and the
// files left behind. Expected bitmaps are not stored: library_bitmap makes them in this process
// from the same picture, so these tests check that the program passes options and bytes through,
// not that the library's colours are right.
class PrepEndToEnd : public ProgramTest {
 protected:
  void SetUp() override {
    put("sunset.png", source_file("examples/sunset.png"));
    put("animation.gif", source_file("picture/testdata/animation.gif"));
  }
  // The program's lines on standard error, without CRs or a runner's own lines.
  static std::vector<std::string> program_lines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Without a runner every line counts, so a stray one fails the test. With a runner only
      // lines that begin with the program's own prefix are kept, since the runner may write to the
      // same stream.
      if (runner().empty() || line.rfind("norvane-prep: ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  // The whole list of lines is compared, so a second line, a missing prefix or anything on
  // standard output fails as surely as a wrong text. The message is repeated in each check to tell
  // which row of a table failed.
  void expect_refused(const ProcessResult& result, const std::string& message) {
    EXPECT_EQ(result.status, 1) << message;
    EXPECT_EQ(result.out, "") << message;
    EXPECT_EQ(program_lines(result.err), std::vector<std::string>{"norvane-prep: " + message});
  }
  // What the library makes of the file `name` in the test folder.
  Bytes library_bitmap(const std::string& name, norvane_picture::ColourMode mode, const char* background,
                       unsigned bits, norvane_picture::PrepareOptions options = {}) {
    const std::string text = content(name);
    // The three named arguments overwrite whatever `options` holds for them. A caller uses
    // `options` for the rest: size, filter and orientation.
    options.colours = mode;
    options.bits = bits;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one. After a failure the function goes on, and the caller's comparison may fail
    // as well.
    EXPECT_TRUE(norvane_picture::colour_from_text(background, &options.background));
    norvane_picture::PreparedBitmap prepared;
    norvane::Failure err;
    EXPECT_TRUE(norvane_picture::prepare_bitmap(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                                options, &prepared, &err))
        << err.text;
    return prepared.bmp;
  }
  Bytes file_bytes(const std::string& name) {
    const std::string text = content(name);
    return Bytes(text.begin(), text.end());
  }
};

// Each option reaches the library as given, and the file holds its bitmap
// byte for byte, standard output too.
TEST_F(PrepEndToEnd, WritesTheLibrarysBitmap) {
  using norvane_picture::ColourMode;
  // `options` is what the command line gets; the other fields are what the library gets for the
  // same result. A side of 0 is one that the command line leaves open, so `96x` pairs with width
  // 96 and height 0.
  struct Case {
    std::vector<std::string> options;
    ColourMode mode;
    const char* background;
    unsigned bits;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    norvane_picture::ScaleFilter filter = norvane_picture::ScaleFilter::kBox;
  };
  // The first row gives no options and so pins the defaults. The others mix `--name value` with
  // `--name=value` and vary the order, as both forms must reach the library alike.
  const Case cases[] = {
      {{}, ColourMode::kKeep, "#000000", 24},
      {{"--size", "96x", "--filter", "nearest"}, ColourMode::kKeep, "#000000", 24, 96, 0,
       norvane_picture::ScaleFilter::kNearest},
      {{"--size=x20", "--colours", "floyd-steinberg"}, ColourMode::kFloydSteinberg, "#000000", 24, 0, 20},
      {{"--filter", "box", "--size", "16x16", "--bits", "4"}, ColourMode::kKeep, "#000000", 4, 16, 16},
      {{"--colours", "nearest"}, ColourMode::kNearest, "#000000", 24},
      {{"--colours", "floyd-steinberg", "--bits", "4"}, ColourMode::kFloydSteinberg, "#000000", 4},
      {{"--colours=atkinson", "--background", "#FF8000"}, ColourMode::kAtkinson, "#FF8000", 24},
      {{"--bits", "24", "--colours", "ordered", "--background=#ffffff"}, ColourMode::kOrdered, "#ffffff", 24},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    // The output name must stay last, because `args.back()` is replaced below for the second run.
    // With no options, `args[0]` in the messages is the picture's name.
    args.insert(args.end(), {"sunset.png", "-o", "sunset.bmp"});
    const ProcessResult result = run_program(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(program_lines(result.err), std::vector<std::string>{});
    norvane_picture::PrepareOptions options;
    options.width = c.width;
    options.height = c.height;
    options.filter = c.filter;
    const Bytes expected = library_bitmap("sunset.png", c.mode, c.background, c.bits, options);
    // Each round writes the same sunset.bmp, so from the second round on this also checks that an
    // older bitmap is fully replaced.
    EXPECT_EQ(file_bytes("sunset.bmp"), expected) << args[0];
    args.back() = "-";
    const ProcessResult piped = run_program(args);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // All of standard output is compared: a line of text mixed into it, or a 0x0A byte turned into
    // CR LF, would break the equality.
    EXPECT_EQ(Bytes(piped.out.begin(), piped.out.end()), expected) << args[0];
  }
}

// A picture stored turned (Exif orientation 6) comes upright, 2 by 4 from 4
// by 2, unless --keep-orientation keeps it as stored.
TEST_F(PrepEndToEnd, TurnsAPictureUprightUnlessTheStoredOrientationIsKept) {
  namespace pt = norvane_picture_test;
  const pt::Bytes exif = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
  // The eight pixels all differ: the first channel runs 0, 60, 120, 180 with x and the second is 0
  // or 120 with y. A turn or a mirroring therefore cannot give the stored picture again.
  const pt::Bytes rows = pt::png_rows(4, 2, 3, false, [](std::uint32_t x, std::uint32_t y) {
    return pt::Bytes{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(120 * y), 200};
  });
  put("turned.png", pt::png_file(4, 2, 8, 2, pt::zlib_stored(rows), false, pt::png_chunk("eXIf", exif)));
  norvane_picture::PrepareOptions as_stored;
  as_stored.turn_upright = false;
  const Bytes upright = library_bitmap("turned.png", norvane_picture::ColourMode::kKeep, "#000000", 24);
  // Were the two bitmaps equal, both runs below would pass whether or not the program heeds the
  // option, so the test stops here in that case.
  ASSERT_NE(upright, library_bitmap("turned.png", norvane_picture::ColourMode::kKeep, "#000000", 24, as_stored));
  const std::pair<std::vector<std::string>, Bytes> runs[] = {
      {{}, upright},
      {{"--keep-orientation"}, library_bitmap("turned.png", norvane_picture::ColourMode::kKeep, "#000000", 24, as_stored)},
  };
  // Both runs write out.bmp, and the second must replace the upright bitmap with the stored one to
  // pass.
  for (const auto& run : runs) {
    std::vector<std::string> args = run.first;
    args.insert(args.end(), {"turned.png", "-o", "out.bmp"});
    const ProcessResult result = run_program(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(file_bytes("out.bmp"), run.second) << args[0];
  }
}

// A warning is not a refusal: the status stays 0, and the bitmap is the same one the library makes
// from the file.
TEST_F(PrepEndToEnd, WarnsOfFramesLeftOutAfterWriting) {
  const ProcessResult result = run_program({"animation.gif", "-o", "animation.bmp"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(program_lines(result.err),
            std::vector<std::string>{"norvane-prep: warning: animation.gif: a GIF of 2 frames: only the first is taken"});
  EXPECT_EQ(file_bytes("animation.bmp"), library_bitmap("animation.gif", norvane_picture::ColourMode::kKeep, "#000000", 24));
}

// Every refusal is one line and leaves every file as it was, an older
// bitmap of the output's name too.
TEST_F(PrepEndToEnd, RefusesWithOneLineAndTouchesNothing) {
  const Bytes png = file_bytes("sunset.png");
  // The first 100 bytes keep the start of the PNG, so the file is still known as one and refused
  // as truncated, not as something other than a picture. The picture must be at least 100 bytes
  // long for this.
  put("cut.png", Bytes(png.begin(), png.begin() + 100));
  put_text("notes.txt", "not a picture");
  // The length is given because the literal holds zero bytes, at the first of which a string made
  // from the bare literal would end. The 16 bytes are 4 for RIFF, 4 for the size and 8 for the two
  // tags.
  put_text("photo.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16));
  // A PNG whose header alone says 10000 by 10000.
  Bytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10, 8, 2, 0, 0, 0, 0, 0, 0, 0,
                0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // 10000 times 10000 is 100000000 pixels, over the cap of 67108864. The file holds no pixel data,
  // so a reader that looked for it before checking the size would give another message.
  put("huge.png", huge);
  put_text("out.bmp", "an older bitmap");
  fs::create_directory(dir_.path() / "folder.png");
  // Taken once every file is in place. Anything added to the folder later in this test would make
  // the comparisons below fail.
  const std::map<std::string, std::string> before = snapshot();
  const std::string formats = "the formats read are PNG, JPEG, GIF and BMP";
  const std::string size_needs = "--size needs WxH, Wx or xH, each side a whole number from 1, such as 32x24";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Values such as `240`, `48` and `4x` begin with an allowed one, so a comparison of beginnings
  // alone would let them through. The name with a line feed and an escape byte is expected with
  // both spelled out, which keeps the refusal on one line. 9000 by 9000 is 81000000 pixels, over
  // the cap although the picture itself is not.
  const Case cases[] = {
      {{"notes.txt"}, "notes.txt: not a picture: " + formats},
      {{"photo.webp"}, "photo.webp: a WebP picture, a format not read here: " + formats},
      {{"cut.png"}, "cut.png: truncated: the file ends inside its PNG picture"},
      {{"huge.png"}, "huge.png: 10000 by 10000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {{"missing.png"}, "cannot open missing.png: no such file"},
      {{"no_folder/missing.png"}, "cannot open no_folder/missing.png: no such folder"},
      {{"sunset.png/missing.png"}, "cannot open sunset.png/missing.png: no such folder"},
      {{"folder.png"}, "cannot read folder.png: it is a folder"},
      {{"no\nsuch\x1b[2J.png"}, "cannot open no\\nsuch\\x1b[2J.png: no such file"},
      {{"--colours", "dither", "sunset.png"}, "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered"},
      {{"--colours=", "sunset.png", "sunset.png"}, "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered"},
      {{"--background", "black", "sunset.png"}, "--background needs a colour as #RRGGBB or #RGB, such as #000000"},
      {{"--background", "#12345", "sunset.png"}, "--background needs a colour as #RRGGBB or #RGB, such as #000000"},
      {{"--background", "#12", "sunset.png"}, "--background needs a colour as #RRGGBB or #RGB, such as #000000"},
      // A value that took the picture's name is wrong, not a missing input.
      {{"--bits", "sunset.png"}, "--bits needs 24 or 4"},
      {{"--colors", "sunset.png"}, "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered"},
      {{"--bits", "8", "sunset.png"}, "--bits needs 24 or 4"},
      {{"--bits", "48", "sunset.png"}, "--bits needs 24 or 4"},
      {{"--bits=4x", "sunset.png"}, "--bits needs 24 or 4"},
      {{"--bits", "240", "sunset.png"}, "--bits needs 24 or 4"},
      {{"--bits", "04", "sunset.png"}, "--bits needs 24 or 4"},  // the number 4, but not as written
      {{"--bits", "4", "--bits", "4", "sunset.png"}, "--bits may be given only once"},
      {{"--size", "0x24", "sunset.png"}, size_needs},
      {{"--size", "32", "sunset.png"}, size_needs},
      {{"--size=", "sunset.png", "sunset.png"}, size_needs},
      {{"--size", "sunset.png"}, size_needs},
      {{"--size", "", "sunset.png"}, size_needs},  // given empty, not the picture's own size
      {{"--size", "032x24", "sunset.png"}, size_needs},
      {{"--filter", "bilinear", "sunset.png"}, "--filter needs box or nearest"},
      {{"--size", "9000x9000", "sunset.png"},
       "sunset.png: scaled to 9000 by 9000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {{"--bogus", "sunset.png"}, "--bogus is not an option (see --help)"},
      {{"--colur", "nearest", "sunset.png"}, "--colur is not an option: did you mean --colours? (see --help)"},
      {{"--back=#fff", "sunset.png"}, "--back=#fff is not an option: did you mean --background? (see --help)"},
      {{"-bits", "4", "sunset.png"}, "-bits is not an option: did you mean --bits? (see --help)"},
      {{"sunset.png", "notes.txt"}, "one picture at a time: notes.txt would be a second"},
      {{}, "no input: name a picture in PNG, JPEG, GIF or BMP (see --help)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // A valid output comes first in every run, so that each row is refused for its own mistake and
    // not for a missing output. It names the older bitmap, which a run that opened its output too
    // early would damage.
    args.insert(args.begin(), {"-o", "out.bmp"});
    expect_refused(run_program(args), c.message);
    EXPECT_EQ(snapshot(), before) << c.message;
  }
  // These two stand outside the table because the loop gives every row an output.
  expect_refused(run_program({"sunset.png"}), "no output: give -o BITMAP, or -o - for standard output");
  expect_refused(run_program({"sunset.png", "-o", ""}), "--output needs a file name, or - for standard output");
  EXPECT_EQ(snapshot(), before);
}

// A file that cannot be written says why, as the system gives it.
TEST_F(PrepEndToEnd, OutputThatCannotBeCreatedGivesTheReason) {
  fs::create_directory(dir_.path() / "folder");
  fs::create_directory(dir_.path() / "locked");
  put_text("locked/out.bmp", "an older bitmap");
  // Without a perm_options argument the permissions are replaced, not added to, which leaves the
  // file with no write permission for anyone.
  fs::permissions(dir_.path() / "locked" / "out.bmp", fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read);
  const std::map<std::string, std::string> before = snapshot();
  struct Case {
    std::string output;
    std::string message;
  };
  std::vector<Case> cases = {
      {"folder", "cannot create folder: it is a folder"},
      {"no_folder/out.bmp", "cannot create no_folder/out.bmp: no such folder"},
      {"sunset.png/out.bmp", "cannot create sunset.png/out.bmp: no such folder"},
      {"locked/out.bmp", "cannot create locked/out.bmp: permission denied"},
  };
  // /dev/null is a POSIX device, so its row is added only when the program runs without a runner.
  if (runner().empty()) cases.push_back({"/dev/null", "cannot create /dev/null: not a regular file"});
  // As root every file is writable on POSIX; under Wine the read-only attribute decides.
  ChildSetup setup;
  setup.as_unprivileged_user = runner().empty();
  // The child may run as another user, who needs access to the test folder itself. Otherwise a row
  // could be refused because of that folder and not because of the output it names.
  fs::permissions(dir_.path(), fs::perms::all, fs::perm_options::add);
  for (const Case& c : cases) {
    expect_refused(run_program({"sunset.png", "-o", c.output}, setup), c.message);
    EXPECT_EQ(snapshot(), before) << c.output;
  }
  // Windows does not delete a file that is marked read-only, so write permission is given back
  // before the test ends. The loop above uses only EXPECT checks, whose failures do not skip this
  // line.
  fs::permissions(dir_.path() / "locked" / "out.bmp", fs::perms::owner_write, fs::perm_options::add);
}

// "-" is standard input, and a pipe or a FIFO is read to its end as a file
// is: the same bitmap as from the file.
TEST_F(PrepEndToEnd, ReadsStandardInputAndPipes) {
  const Bytes expected = library_bitmap("sunset.png", norvane_picture::ColourMode::kKeep, "#000000", 24);
  ChildSetup redirected;
  // The child's standard input comes from this file, while its arguments hold only `-`. A refusal
  // must therefore say `standard input`, as it does below for notes.txt.
  redirected.input_file = "sunset.png";
  ProcessResult result = run_program({"-", "-o", "from_stdin.bmp"}, redirected);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(file_bytes("from_stdin.bmp"), expected);
  redirected.input_file = "notes.txt";
  put_text("notes.txt", "not a picture");
  expect_refused(run_program({"-", "-o", "out.bmp"}, redirected),
                 "standard input: not a picture: the formats read are PNG, JPEG, GIF and BMP");
  if (!runner().empty()) return;  // FIFOs are POSIX's.

  ASSERT_EQ(mkfifo(dir_.file("pipe").c_str(), 0600), 0);
  const std::string png = content("sunset.png");
  ChildSetup piped;
  piped.input_file = "pipe";
  // The pipe is reached in two ways: as the child's standard input, named `-`, and by its path as
  // an ordinary argument with standard input left alone.
  for (const auto& run : std::vector<std::pair<std::vector<std::string>, ChildSetup>>{
           {{"-", "-o", "out.bmp"}, piped}, {{"pipe", "-o", "out.bmp"}, ChildSetup()}}) {
    SCOPED_TRACE(run.first[0]);
    // Opening a FIFO for writing waits until a reader opens it, so this must happen on a thread of
    // its own; done here directly, it would block before the program was started. `png` is taken
    // by reference and outlives the thread.
    std::thread writer([this, &png] { std::ofstream(dir_.file("pipe"), std::ios::binary) << png; });
    result = run_program(run.first, run.second);
    // The thread must be joined before `writer` goes out of scope, since destroying a joinable
    // std::thread ends the whole process.
    writer.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(file_bytes("out.bmp"), expected);
    // Removed so that the second round cannot pass on the bitmap that the first one wrote.
    fs::remove(dir_.path() / "out.bmp");
  }
}

// The converter lists two pixels a byte pair: an odd width loses its last
// column there, which the bitmap's maker is told after writing it.
TEST_F(PrepEndToEnd, WarnsOfAnOddWidth) {
  put("odd.bmp", make_bmp(3, 2, 24, make_pixels(3, 2, 24, [](std::size_t, std::size_t i) {
                                       return static_cast<std::uint8_t>(i * 40);
                                     })));
  // Of 3 pixels a row, 2 form a pair and 1 is left over, which brings the warning. The status is
  // still 0, as the bitmap itself is whole.
  const ProcessResult result = run_program({"odd.bmp", "-o", "out.bmp"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(program_lines(result.err),
            std::vector<std::string>{
                "norvane-prep: warning: odd.bmp: odd width (3 pixels): the header lists 2 pixels a row and leaves "
                "out the last column"});
  EXPECT_TRUE(fs::exists(dir_.path() / "out.bmp"));
}

// Standard output on a full device: a bitmap larger than a stdio buffer, one
// that only the flush finds unwritten, and --help each say so.
TEST_F(PrepEndToEnd, StandardOutputThatCannotBeWrittenSaysSo) {
  put("codes.png", source_file("picture/testdata/colour_codes.png"));
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"sunset.png", "-o", "-"}, {"codes.png", "-o", "-"}, {"--help"}}) {
    SCOPED_TRACE(args[0]);
    ChildSetup full;
    // On Linux this device opens normally and fails each write for lack of space. The program thus
    // learns of the failure only when bytes leave its buffer, and must check its writes and its
    // flush to report it.
    full.output_file = "/dev/full";
    expect_refused(run_program(args, full), "cannot write to standard output");
  }
}

TEST_F(PrepEndToEnd, NeverWritesOverItsInput) {
  // `sub` has to exist, because POSIX resolves `sub/../sunset.png` through the folder itself.
  fs::create_directory(dir_.path() / "sub");
  fs::create_symlink("sunset.png", dir_.path() / "link.bmp");
  // A hard link is a second name for the same file, and resolving its path does not lead to
  // sunset.png. Only a comparison of the files themselves, not of their paths, can find this
  // match.
  fs::create_hard_link(dir_.path() / "sunset.png", dir_.path() / "hard.bmp");
  const std::map<std::string, std::string> before = snapshot();
  for (const std::string output : {"sunset.png", "./sunset.png", "sub/../sunset.png", "link.bmp", "hard.bmp"}) {
    expect_refused(run_program({"sunset.png", "-o", output}),
                   "-o " + output + " would replace the input sunset.png: give the bitmap another name");
    EXPECT_EQ(snapshot(), before) << output;
  }
  ChildSetup appending;
  // Standard output is the picture itself, while the input is named through the symbolic link, so
  // the two have no name in common. The snapshot below also shows that the redirection did not
  // empty the file.
  appending.output_file = "sunset.png";
  expect_refused(run_program({"link.bmp", "-o", "-"}, appending),
                 "-o - would write the bitmap into the input link.bmp: standard output leads to it");
  EXPECT_EQ(snapshot(), before);
  ChildSetup terminal;
  terminal.output_to_terminal = true;
  if (runner().empty()) {
    expect_refused(run_program({"sunset.png", "-o", "-"}, terminal),
                   "-o - writes the bitmap to standard output, which is a terminal: redirect it to a file or a pipe");
  }
}

TEST_F(PrepEndToEnd, HelpNamesTheModesAndVersionTheLicense) {
  const ProcessResult help = run_program({"--help"});
  EXPECT_EQ(help.status, 0);
  // Only these pieces are looked for, so the text around them may change freely; an option renamed
  // or dropped from the usage fails here.
  for (const char* text : {"Usage: norvane-prep PICTURE -o BITMAP [OPTIONS]", "--colours,--colors MODE", "floyd-steinberg", "atkinson",
                           "ordered", "--background #RRGGBB", "#RRGGBB or #RGB", "--bits 24|4", "--size WxH",
                           "--filter box|nearest", "--keep-orientation", "(a*C + (255-a)*B + 127) / 255"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const ProcessResult version = run_program({"--version"});
  EXPECT_EQ(version.status, 0);
  // Finding the text at position 0 means that the output starts with it. What follows, such as the
  // list of bundled libraries, is left open.
  EXPECT_EQ(version.out.rfind(std::string(NORVANE_VERSION) + native("\nLicense: MIT."), 0), 0u) << version.out;
}

}  // namespace
}  // namespace norvane_test
