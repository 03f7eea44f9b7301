/*
 * Checks a reader that turns NRBF bytes into a graph of objects linked by id. The streams are
 * built by a small chained byte writer, so a test controls the exact bytes and can predict the
 * offset an error reports. One sample stream serves three tests: a full read, a cut at each
 * possible length, and random damage. Short streams cover single errors and the limits on nesting
 * and memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/platform/Files.h"
#include "engine/platform/Nrbf.h"

using namespace engine;

namespace {

// Hand-made NRBF bytes, written the way a .NET binary formatter lays them out.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(int v) {
    b.push_back(uint8_t(v));
    return *this;
  }
  // Copies the bytes in host order. NRBF is little-endian, so these streams are right only on a
  // little-endian machine; the same holds for f32 and f64.
  Bytes& i32(int32_t v) {
    uint8_t t[4];
    std::memcpy(t, &v, 4);
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Bytes& f32(float v) {
    uint8_t t[4];
    std::memcpy(t, &v, 4);
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Bytes& f64(double v) {
    uint8_t t[8];
    std::memcpy(t, &v, 8);
    b.insert(b.end(), t, t + 8);
    return *this;
  }
  // The length goes first, 7 bits per byte with the lowest group in front, and the top bit says
  // that more follow. The do-while lets an empty string still write its one zero byte.
  Bytes& str(const std::string& s) {
    size_t n = s.size();
    do {
      uint8_t c = n & 0x7F;
      n >>= 7;
      if (n) c |= 0x80;
      b.push_back(c);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  size_t size() const { return b.size(); }
  // Record type 0, root id, header id -1 and version 1.0 take 1 + 4 * 4 = 17 bytes. The first
  // record after the header is therefore at byte 17, the base for the offsets expected below.
  Bytes& header(int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& end() { return u8(11); }
};

const char* kPoint = "Demo+stPoint";

// header; library 2; class "Demo.Root" (5) with members:
//   count Int32, ratio Single, label String, where Class stPoint (inline), again Class stPoint
//   (class with id), items SystemClass list (reference to a later object), blob Object (a
//   member primitive typed Double), note String (null)
// then the list (system class with types) -> binary array of stPoint with a null run,
// then single primitive / object / string arrays referenced from an untyped class.
Bytes sampleStream(size_t* arrayRecordAt = nullptr) {
  Bytes s;
  s.header(1);
  s.u8(12).i32(2).str("Demo.Game, Version=1.0.0.0");
  // root
  s.u8(5).i32(1).str("Demo.Root").i32(8);
  for (const char* m : {"count", "ratio", "label", "where", "again", "items", "blob", "note"}) s.str(m);
  // One kind byte per member, in the order of the names: 0 primitive, 1 string, 2 object, 3 system
  // class, 4 class.
  s.u8(0).u8(0).u8(1).u8(4).u8(4).u8(3).u8(2).u8(1);
  // Extra type data follows only for kinds that need it: 8 (Int32) for count, 11 (Single) for
  // ratio, name and library id for each of the two points, and a name alone for the system class.
  // Strings and objects add nothing, so one wrong entry shifts the rest of the stream.
  s.u8(8).u8(11).str(kPoint).i32(2).str(kPoint).i32(2).str(
      "System.Collections.Generic.List`1[[Demo+stPoint]]");
  s.i32(2);  // library of the root
  s.i32(-7).f32(0.5f);
  s.u8(6).i32(10).str("hello");
  // The inline point defines metadata under id -3: two primitives of type Single from library 2,
  // followed by the values 1.5 and -2.
  s.u8(5).i32(-3).str(kPoint).i32(2).str("x").str("y").u8(0).u8(0).u8(11).u8(11).i32(2).f32(1.5f).f32(-2.0f);
  // Object -4 borrows the layout of -3, so only its two values follow.
  s.u8(1).i32(-4).i32(-3).f32(3.0f).f32(4.0f);
  s.u8(9).i32(20);  // reference to an object further on
  // A member of kind object has no declared type, so the value brings its own: 6 is Double.
  s.u8(8).u8(6).f64(2.25);
  s.u8(10);
  // the list
  s.u8(4).i32(20).str("System.Collections.Generic.List`1[[Demo+stPoint]]").i32(3);
  s.str("_items").str("_size").str("_version");
  s.u8(4).u8(0).u8(0).str(kPoint).i32(2).u8(8).u8(8);
  s.u8(9).i32(21).i32(1).i32(5);
  // its items: binary array of 4 points, one written, three empty slots as a null run
  if (arrayRecordAt) *arrayRecordAt = s.size();
  // Array 21 has shape 0 (single), rank 1 and length 4, and its elements are of kind 4, a class
  // given by name and library.
  s.u8(7).i32(21).u8(0).i32(1).i32(4).u8(4).str(kPoint).i32(2);
  s.u8(1).i32(-5).i32(-3).f32(7.0f).f32(8.0f);
  // Record 13 holds its run length in one byte; 3 nulls fill slots 1 to 3.
  s.u8(13).u8(3);
  // an untyped class whose members are all records
  s.u8(3).i32(30).str("Demo.Bag").i32(3).str("nums").str("things").str("words").i32(2);
  s.u8(15).i32(31).i32(3).u8(8).i32(1).i32(-2).i32(3);
  // Four slots from three records: a boxed 42, a run of two nulls (record 14 has a 32-bit count),
  // and a reference back to string 10.
  s.u8(16).i32(32).i32(4).u8(8).u8(8).i32(42).u8(14).i32(2).u8(9).i32(10);
  s.u8(17).i32(33).i32(2).u8(6).i32(34).str("a").u8(10);
  s.end();
  return s;
}

}  // namespace

TEST(NrbfTest, ReadsEveryRecordKindIntoAGraph) {
  size_t arrayAt = 0;
  Bytes s = sampleStream(&arrayAt);
  std::string error;
  auto g = nrbf::read(s.b, &error);
  ASSERT_TRUE(g) << error;
  const nrbf::Object* root = g->root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->className, "Demo.Root");
  EXPECT_EQ(root->library, "Demo.Game, Version=1.0.0.0");
  EXPECT_EQ(root->member("count")->i, -7);
  // A Single is read through the double field d, so it is narrowed before the comparison.
  EXPECT_FLOAT_EQ(float(root->member("ratio")->d), 0.5f);
  EXPECT_EQ(g->deref(root->member("label"))->text, "hello");
  const nrbf::Object* where = g->deref(root->member("where"));
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(where->className, kPoint);
  EXPECT_FLOAT_EQ(float(where->member("y")->d), -2.0f);
  const nrbf::Object* again = g->deref(root->member("again"));  // metadata reused by id
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->className, kPoint);
  EXPECT_FLOAT_EQ(float(again->member("x")->d), 3.0f);
  EXPECT_EQ(root->member("blob")->type, nrbf::Primitive::Double);
  EXPECT_DOUBLE_EQ(root->member("blob")->d, 2.25);
  EXPECT_TRUE(root->member("note")->isNull());
  EXPECT_EQ(root->member("missing"), nullptr);

  const nrbf::Object* list = g->deref(root->member("items"));  // forward reference
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(nrbf::shortClassName(list->className), "List`1");
  EXPECT_EQ(list->library, "");
  EXPECT_EQ(list->member("_size")->i, 1);
  const nrbf::Object* items = g->deref(list->member("_items"));
  ASSERT_NE(items, nullptr);
  // An object's offset is the position of its record's type byte, which the builder noted just
  // before writing it.
  EXPECT_EQ(items->offset, arrayAt);
  ASSERT_EQ(items->elements.size(), 4u);
  EXPECT_FLOAT_EQ(float(g->deref(items->elements[0])->member("x")->d), 7.0f);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(items->elements[size_t(i)].isNull());

  // Nothing in the stream refers to object 30, so it can be reached only by id.
  const nrbf::Object* bag = g->find(30);
  ASSERT_NE(bag, nullptr);
  const nrbf::Object* nums = g->deref(bag->member("nums"));
  ASSERT_EQ(nums->elements.size(), 3u);
  EXPECT_EQ(nums->elementType, nrbf::Primitive::Int32);
  EXPECT_EQ(nums->elements[1].i, -2);
  const nrbf::Object* things = g->deref(bag->member("things"));
  ASSERT_EQ(things->elements.size(), 4u);
  EXPECT_EQ(things->elements[0].i, 42);
  EXPECT_TRUE(things->elements[1].isNull() && things->elements[2].isNull());
  EXPECT_EQ(g->deref(things->elements[3])->text, "hello");
  const nrbf::Object* words = g->deref(bag->member("words"));
  ASSERT_EQ(words->elements.size(), 2u);
  EXPECT_EQ(g->deref(words->elements[0])->text, "a");
  EXPECT_TRUE(words->elements[1].isNull());
}

TEST(NrbfTest, LongStringsUseSeveralLengthBytes) {
  std::string text(300, 'q');
  Bytes s;
  s.header(1).u8(6).i32(1).str(text).end();
  // The length starts at 22: 17 for the header, 1 for the record type and 4 for the id.
  ASSERT_EQ(s.b[22], 0xAC);  // 300 = 0b10_0101100: 0xAC 0x02
  ASSERT_EQ(s.b[23], 0x02);
  auto g = nrbf::read(s.b);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->root()->text, text);
}

TEST(NrbfTest, EveryTruncationIsAnErrorWithAnOffset) {
  Bytes s = sampleStream();
  // Stops one short of the full size, so the last prefix lacks just the message end record and
  // must still fail.
  for (size_t n = 0; n < s.size(); ++n) {
    std::string error;
    auto g = nrbf::read(s.b.data(), n, &error);
    EXPECT_FALSE(g) << "prefix " << n;
    EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
  }
}

TEST(NrbfTest, DamagedStreamsNameWhatAndWhere) {
  struct Case {
    const char* label;
    Bytes bytes;
    const char* expected;
  };
  std::vector<Case> cases;
  cases.push_back({"no header", Bytes().u8(6).i32(1).str("x").end(), "byte 0: the stream does not start"});
  cases.push_back({"unknown record", Bytes().header(1).u8(99), "byte 17: unknown record type 99"});
  cases.push_back({"method call record", Bytes().header(1).u8(21), "byte 17: unknown record type 21"});
  cases.push_back({"reference at top level", Bytes().header(1).u8(9).i32(1).end(),
                   "byte 17: unexpected member reference record outside an object"});
  cases.push_back(
      {"string member holding a class",
       Bytes().header(1).u8(4).i32(1).str("A").i32(1).str("s").u8(1).u8(4).i32(2).str("B").i32(0).end(),
       "byte 31: unexpected system class with members and types record for member 's' of A"});
  // The expected offset is that of the reference record: 17 + 1 (type) + 4 (id) + 2 ("A") + 4
  // (count) + 2 ("o") + 1 (kind) = 31. The target may come later in the stream, so it can be
  // judged missing only after the rest is read.
  cases.push_back({"dangling reference",
                   Bytes().header(1).u8(4).i32(1).str("A").i32(1).str("o").u8(2).u8(9).i32(77).end(),
                   "byte 31: reference to object id 77, which the stream never defines"});
  cases.push_back({"unknown metadata", Bytes().header(1).u8(1).i32(1).i32(5).end(),
                   "byte 22: class with id refers to unknown metadata id 5"});
  cases.push_back({"unknown library", Bytes().header(1).u8(5).i32(1).str("A").i32(0).i32(9).end(),
                   "byte 28: class refers to unknown library id 9"});
  cases.push_back({"bad primitive type", Bytes().header(1).u8(15).i32(1).i32(1).u8(4).end(),
                   "byte 26: invalid primitive type 4"});
  cases.push_back({"null run too long", Bytes().header(1).u8(16).i32(1).i32(2).u8(13).u8(3).end(),
                   "byte 26: null run of 3 overflows the array"});
  cases.push_back({"negative array length", Bytes().header(1).u8(16).i32(1).i32(-1).end(),
                   "byte 22: invalid array length -1"});
  cases.push_back({"duplicate id", Bytes().header(1).u8(6).i32(1).str("a").u8(6).i32(1).str("b").end(),
                   "byte 24: object id 1 defined twice"});
  cases.push_back(
      {"missing root", Bytes().header(3).u8(6).i32(1).str("a").end(), "byte 0: the root object id 3"});
  // Five groups of 7 bits, all set, make a 35-bit length. The error points to its first byte.
  cases.push_back({"oversized string length",
                   Bytes().header(1).u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F),
                   "byte 22: string length does not fit in 31 bits"});
  cases.push_back({"no message end", Bytes().header(1).u8(6).i32(1).str("a"),
                   "byte 24: the stream ends before the message end record"});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(nrbf::read(c.bytes.b, &error)) << c.label;
    // rfind from position 0 is a starts-with test, so the expected texts may leave out the tail of
    // a message.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.label << ": " << error;
  }
}

TEST(NrbfTest, DeepNestingIsRefusedNotOverflowed) {
  Bytes s;
  s.header(1);
  // Each object opens the next as its only member, 5000 deep, and none is completed. The stream is
  // also cut short, so the test has to look at the message to tell the depth limit from a plain
  // truncation.
  for (int i = 0; i < 5000; ++i) s.u8(4).i32(i + 1).str("N").i32(1).str("n").u8(2);
  std::string error;
  EXPECT_FALSE(nrbf::read(s.b, &error));
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
}

TEST(NrbfTest, RandomDamageNeverCrashes) {
  Bytes good = sampleStream();
  // A fixed seed gives the same 3000 damaged streams on each run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> b = good.b;
    int flips = 1 + int(gen() % 4);
    for (int f = 0; f < flips; ++f) b[gen() % b.size()] = uint8_t(gen());
    std::string error;
    auto g = nrbf::read(b, &error);
    // Success is allowed, since a changed number or letter can leave a well-formed stream.
    if (!g) {
      EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
    }
  }
}

TEST(NrbfTest, UntypedSystemClassesAndRectangularArrays) {
  Bytes s;
  s.header(1);
  // Record 2 has neither library nor member types, so both items come as complete records and the
  // library reads back empty.
  s.u8(2).i32(1).str("System.Tuple").i32(2).str("Item1").str("Item2");
  s.u8(6).i32(2).str("left");
  s.u8(9).i32(3);
  // a 2 x 3 array of Int32 with lower bounds (rectangular with offsets)
  s.u8(7).i32(3).u8(5).i32(2).i32(2).i32(3).i32(1).i32(1).u8(0).u8(8);
  for (int v = 1; v <= 6; ++v) s.i32(v * 10);
  s.end();
  std::string error;
  auto g = nrbf::read(s.b, &error);
  ASSERT_TRUE(g) << error;
  const nrbf::Object* t = g->root();
  EXPECT_EQ(t->library, "");
  EXPECT_EQ(g->deref(t->member("Item1"))->text, "left");
  const nrbf::Object* grid = g->deref(t->member("Item2"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(grid->elements.size(), 6u);
  // Elements lie row by row in one flat list: row 1, column 2, counted from 0, is 1 * 3 + 2 = 5.
  // The lower bounds of 1 do not shift that index.
  EXPECT_EQ(grid->elements[5].i, 60);
}

// Null runs and repeated class records make values without bytes of their own; a stream may make
// only so much of them for its size.
TEST(NrbfTest, MemoryStaysProportionalToTheStream) {
  auto bytes = engine::files::readBytes(std::string(QUORVANE_TEST_FIXTURES) +
                                        "/hostile/nrbf_578B_null_runs_2.9GB.bin");
  ASSERT_TRUE(bytes);
  std::string error;
  EXPECT_FALSE(nrbf::read(*bytes, &error));
  EXPECT_NE(error.find("the stream describes more data than its 578 bytes may hold"), std::string::npos)
      << error;

  // One array of 2^20 nulls in a single run: 19 bytes may not make 2^20 values...
  Bytes huge;
  huge.header(1).u8(16).i32(1).i32(1 << 20).u8(14).i32(1 << 20).end();
  EXPECT_FALSE(nrbf::read(huge.b, &error));
  EXPECT_NE(error.find("may hold"), std::string::npos) << error;
  // ...while a list with spare capacity, the usual null run, reads.
  Bytes usual;
  // The string and 1023 nulls fill the 1024 slots from 39 bytes, so the limit must leave small
  // streams some room beyond one value per byte.
  usual.header(1).u8(16).i32(1).i32(1024).u8(6).i32(2).str("x").u8(14).i32(1023).end();
  auto g = nrbf::read(usual.b, &error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->root()->elements.size(), 1024u);

  // A class with one long member name repeated by short class-with-id records.
  Bytes names;
  names.header(1).u8(16).i32(1).i32(40000);
  names.u8(4).i32(2).str("C").i32(1).str(std::string(20000, 'm')).u8(0).u8(8).i32(0);
  // With the full record before the loop this fills the 40000 slots. A repeat costs 13 bytes but
  // brings back a 20000-character name; a copy per object would come to 800 MB from a stream of
  // about 540 KB.
  for (int i = 0; i < 39999; ++i) names.u8(1).i32(3 + i).i32(2).i32(i);
  names.end();
  EXPECT_FALSE(nrbf::read(names.b, &error));
  EXPECT_NE(error.find("may hold"), std::string::npos) << error;
}
