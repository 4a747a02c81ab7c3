/*
 * Drives the fixed-capacity containers for points, indices and faces through their limits: filling
 * past capacity, reading and writing out of range, copying, and building faces in bulk or in
 * place. Two kinds of refusal are told apart. A full container, or a bad index given to GetFace,
 * raises a notice, while bad point access and negative sizes pass in silence. A MessageLog is
 * therefore created before the calls under test and its notices are read afterwards. Ownership is
 * tested by changing or destroying one side and reading the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "tests/support/message_log.h"
#include "tests/support/printers.h"

namespace {

// Each overfill makes cap + 1 attempts. With capacity 2 the values for i = 0 and 1 go in and i = 2
// is refused, leaving a count of 2 and a single notice. With capacity 0 the very first attempt is
// the refused one.
TEST(Containers, FullContainerShowsItsNoticeAndChangesNothing) {
  struct Case {
    std::string name;
    int capacity;
    // Fills to capacity, then tries once more; returns the count afterwards.
    std::function<int(int)> overfill;
    // Both strings are matched character for character, so rewording a notice in a container fails
    // here.
    Notice expected;
  };
  const Case cases[] = {
      {"vertex list", 2,
       [](int cap) {
         VertexList list(cap);
         for (int i = 0; i <= cap; ++i) list.Append(Vector3(1.0f * float(i), 2, 3));
         // Capacity 0 has no last entry to inspect. Otherwise the last slot must still hold cap -
         // 1, which shows that the refused value cap did not overwrite it.
         if (cap > 0) {
           EXPECT_EQ(list.GetPoint(cap - 1), Vector3(float(cap - 1), 2, 3));
         }
         return list.GetCount();
       },
       {"face", "face"}},
      {"face", 3,
       [](int cap) {
         Face face(cap);
         for (int i = 0; i <= cap; ++i) face.Append(10 + i);
         if (cap > 0) {
           EXPECT_EQ(face.GetIndex(cap - 1), 10 + cap - 1);
         }
         return face.GetCount();
       },
       {"too many verticies", "adsfface"}},
      {"face list", 2,
       [](int cap) {
         FaceList list(cap);
         Face face(1);
         face.Append(4);
         for (int i = 0; i <= cap; ++i) list.AddCopy(face);
         return list.GetCount();
       },
       {"to many faces face", "To many faces"}},
      {"face list built in place", 2,
       [](int cap) {
         FaceList list(cap);
         // Null comes back exactly on the attempt past capacity. The other pointers can be dropped
         // because the list owns those faces.
         for (int i = 0; i <= cap; ++i) EXPECT_EQ(list.AddNew(1) == nullptr, i == cap);
         return list.GetCount();
       },
       {"to many faces face", "To many faces"}},
  };
  for (const Case& c : cases) {
    for (int capacity : {0, c.capacity}) {
      SCOPED_TRACE(c.name + " of capacity " + std::to_string(capacity));
      // A new log per capacity keeps the expected count at one instead of adding up over the loop.
      MessageLog log;
      EXPECT_EQ(c.overfill(capacity), capacity);
      ASSERT_EQ(log.notices.size(), 1u);
      EXPECT_EQ(log.notices[0], c.expected);
    }
  }
}

// The limit for SetPoint is the count, not the capacity: with 3 of 10 entries in use, index 3 lies
// inside the storage and is still refused.
TEST(Containers, ScreenListAcceptsWritesOnlyBelowItsCount) {
  MessageLog log;
  VertexList screen(10);
  for (int i = 0; i < 3; ++i) screen.Append(Vector3(1, 1, 1));
  screen.SetPoint(3, 7, 8, 9);
  screen.SetPoint(-1, 7, 8, 9);
  EXPECT_EQ(screen.GetCount(), 3);

  // Raising the count exposes entries 3 to 9 without writing them. Entry 3 reading as zero also
  // proves that the earlier SetPoint(3, ...) stored nothing.
  screen.SetCount(10);
  EXPECT_EQ(screen.GetPoint(3), Vector3(0, 0, 0)) << "entries are zero until written";
  EXPECT_EQ(screen.GetPoint(9), Vector3(0, 0, 0));
  screen.SetPoint(3, 7, 8, 9);
  EXPECT_EQ(screen.GetPoint(3), Vector3(7, 8, 9));
  screen.SetPoint(10, 1, 2, 3);  // past the count: ignored
  EXPECT_TRUE(log.notices.empty()) << "bad writes are silent";
}

TEST(Containers, OutOfRangeUseStaysInsideTheStorage) {
  MessageLog log;
  VertexList list(4);
  // SetCount clamps to the range from 0 to the capacity: 99 becomes 4, and -5 becomes 0.
  list.SetCount(99);
  EXPECT_EQ(list.GetCount(), 4);
  list.SetCount(-5);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetPoint(0), Vector3());
  EXPECT_EQ(list.GetPoint(-1), Vector3());

  Face face(2);
  face.Append(5);
  // An unused position reads as 0, which is also a valid vertex index, so a caller has to compare
  // with GetCount to tell them apart.
  EXPECT_EQ(face.GetIndex(1), 0) << "unused position";
  EXPECT_EQ(face.GetIndex(-3), 0);

  VertexList negative(-7);
  EXPECT_EQ(negative.GetCapacity(), 0);
  Face negativeFace(-1);
  EXPECT_EQ(negativeFace.GetCapacity(), 0);
  FaceList negativeList(-1);
  EXPECT_EQ(negativeList.GetCapacity(), 0);
  EXPECT_TRUE(log.notices.empty());
}

TEST(Containers, FaceCopyHasStorageOfItsOwn) {
  for (int capacity : {6, 3}) {  // beyond and within the inline storage
    SCOPED_TRACE(capacity);
    Face source(capacity);
    source.Append(4);
    source.Append(8);
    source.Append(15);
    source.SetTag(7);
    // The target starts with room for one index, so CopyFrom has to take over the source's
    // capacity as well as its contents.
    Face copy(1);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetCapacity(), capacity);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetTag(), 7);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy.GetIndex(i), source.GetIndex(i));

    // At capacity 3 the copy is already full, and the append below is refused with a notice. At
    // capacity 6 it lands in position 3.
    MessageLog log;
    copy.Append(99);
    EXPECT_EQ(source.GetCount(), 3) << "appending to the copy leaves the source";
    if (capacity > 3) {
      // Both faces now write their own position 3. Shared storage would make the copy read 42 here
      // instead of 99.
      source.Append(42);
      EXPECT_EQ(copy.GetIndex(3), 99);
    }
    copy.CopyFrom(copy);  // onto itself: nothing changes
    EXPECT_EQ(copy.GetIndex(0), 4);
  }
}

TEST(Containers, FacesOfEveryCapacityAndTagBehaveAlike) {
  // Faces of up to four indices without a tag are kept in place, the others
  // elsewhere: every combination, and a tag set after the indices.
  for (int capacity : {0, 1, 4, 5, 9}) {
    for (int tag : {0, 5}) {
      for (bool tagFirst : {true, false}) {
        SCOPED_TRACE("capacity " + std::to_string(capacity) + ", tag " + std::to_string(tag) +
                     (tagFirst ? " set first" : " set last"));
        MessageLog log;
        Face face(capacity);
        if (tagFirst) face.SetTag(tag);
        for (int i = 0; i <= capacity; ++i) face.Append(100 + i);
        // The face is already full when the tag arrives, so any move to other storage has to carry
        // the indices along. The loop below reads them back.
        if (!tagFirst) face.SetTag(tag);
        EXPECT_EQ(log.notices.size(), 1u) << "one overflow";
        EXPECT_EQ(face.GetCapacity(), capacity);
        EXPECT_EQ(face.GetCount(), capacity);
        EXPECT_EQ(face.GetTag(), tag);
        for (int i = 0; i < capacity; ++i) EXPECT_EQ(face.GetIndex(i), 100 + i);

        // The target begins with an index and a tag of its own, so leftovers would show: copying a
        // face of capacity 0 and tag 0 must leave neither the 7 nor the 3.
        Face copy(2);
        copy.Append(7);
        copy.SetTag(3);
        copy.CopyFrom(face);
        EXPECT_EQ(copy.GetCapacity(), capacity);
        EXPECT_EQ(copy.GetCount(), capacity);
        EXPECT_EQ(copy.GetTag(), tag);
        for (int i = 0; i < capacity; ++i) EXPECT_EQ(copy.GetIndex(i), 100 + i);
        face.SetTag(0);
        EXPECT_EQ(face.GetTag(), 0);
        EXPECT_EQ(face.GetCount(), capacity) << "a cleared tag keeps the indices";
      }
    }
  }
}

TEST(Containers, GridQuadsAreTheFacesOfOneAddCopyPerCell) {
  struct Case {
    std::string name;
    int c, d;
    int capacity;
    int already;  // faces in the list before
  };
  // The capacities are chosen against the cell count (c - 1) * (d - 1). A 3 by 5 grid has 8 cells,
  // which with 2 earlier faces exactly fill 10. A 4 by 4 grid has 9, of which 6 fit beside the one
  // face already there, so 3 are refused.
  const Case cases[] = {
      {"2 by 2", 2, 2, 1, 0},
      {"3 by 5 after two faces", 3, 5, 10, 2},
      {"400 by 400, on several threads", 400, 400, 399 * 399, 0},
      {"too small a list", 4, 4, 7, 1},
      {"no cells", 1, 6, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceList quick(c.capacity), plain(c.capacity);
    Face first(3);
    for (int index : {9, 8, 7}) first.Append(index);
    for (int k = 0; k < c.already; ++k) {
      quick.AddCopy(first);
      plain.AddCopy(first);
    }
    MessageLog quickLog;
    quick.AddGridQuads(c.c, c.d);
    // Copied before the plain list runs, so notices from that run cannot reach this vector.
    const std::vector<Notice> quickNotices = quickLog.notices;
    MessageLog plainLog;
    for (int i = 0; i < c.c - 1; ++i) {
      for (int j = 0; j < c.d - 1; ++j) {
        Face quad(4);
        // Corners go round the cell, starting at (i, j) and stepping along i first. With d = 5,
        // cell (1, 2) gives 7, 12, 13, 8.
        for (int index : {i * c.d + j, (i + 1) * c.d + j, (i + 1) * c.d + j + 1, i * c.d + j + 1}) {
          quad.Append(index);
        }
        plain.AddCopy(quad);
      }
    }
    EXPECT_EQ(quickNotices, plainLog.notices);
    ASSERT_EQ(quick.GetCount(), plain.GetCount());
    for (int k = 0; k < quick.GetCount(); ++k) {
      const Face& a = *quick.GetFace(k);
      const Face& b = *plain.GetFace(k);
      ASSERT_EQ(a.GetCapacity(), b.GetCapacity()) << "face " << k;
      ASSERT_EQ(a.GetCount(), b.GetCount()) << "face " << k;
      ASSERT_EQ(a.GetTag(), b.GetTag()) << "face " << k;
      for (int i = 0; i < a.GetCount(); ++i) ASSERT_EQ(a.GetIndex(i), b.GetIndex(i)) << "face " << k;
    }
  }
}

TEST(Containers, FaceListKeepsItsOwnCopyAndRefusesBadIndices) {
  FaceList list(5);
  {
    auto temporary = std::make_unique<Face>(3);
    for (int index : {2, 0, 1}) temporary->Append(index);
    list.AddCopy(*temporary);
  }
  Face second(1);
  second.Append(9);
  list.AddCopy(second);
  ASSERT_EQ(list.GetCount(), 2);
  // The temporary is gone by now, so these reads succeed only if the list stored a copy of its
  // indices.
  const Face* first = list.GetFace(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetCount(), 3);
  EXPECT_EQ(first->GetIndex(0), 2);
  EXPECT_EQ(first->GetIndex(2), 1);

  // The source here is itself an element of the list being changed.
  list.ReplaceFace(1, *first);
  EXPECT_EQ(list.GetFace(1)->GetIndex(0), 2);
  list.ReplaceFace(2, second);  // past the count: ignored
  EXPECT_EQ(list.GetCount(), 2);

  // The list has room for 5 but holds 2, so indices 2 and 3 are refused for passing the count, not
  // the capacity.
  for (int bad : {2, 3, -1}) {
    SCOPED_TRACE(bad);
    MessageLog log;
    EXPECT_EQ(list.GetFace(bad), nullptr);
    ASSERT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(log.notices[0], (Notice{"fAce index to big", "fAce index to big"}));
  }
}

// The face handed out is the list's own, so what is appended to it stays; the
// sanitizer build checks that a face too large to keep its indices inside is
// released with the list.
TEST(Containers, FaceListBuildsFacesInPlace) {
  MessageLog log;
  FaceList list(3);
  Face* large = list.AddNew(6);
  ASSERT_NE(large, nullptr);
  for (int i = 0; i < 6; ++i) large->Append(60 - i);
  // A face without room for indices still takes a slot and is returned as a real pointer; null is
  // kept for a full list.
  Face* empty = list.AddNew(0);
  ASSERT_NE(empty, nullptr);
  Face* triangle = list.AddNew(3);
  ASSERT_NE(triangle, nullptr);
  for (int i = 0; i < 3; ++i) triangle->Append(i);
  ASSERT_EQ(list.GetCount(), 3);
  // Later AddNew calls must not move earlier faces, or the pointers handed out before them would
  // dangle.
  EXPECT_EQ(list.GetFace(0), large);
  EXPECT_EQ(list.GetFace(2), triangle);
  EXPECT_EQ(large->GetCapacity(), 6);
  EXPECT_EQ(large->GetCount(), 6);
  EXPECT_EQ(large->GetIndex(0), 60);
  EXPECT_EQ(large->GetIndex(5), 55);
  EXPECT_EQ(empty->GetCapacity(), 0);
  EXPECT_EQ(empty->GetCount(), 0);
  EXPECT_EQ(triangle->GetIndex(2), 2);
  EXPECT_TRUE(log.notices.empty());
}

TEST(Containers, MeshOwnsBothLists) {
  // Destruction is checked by the sanitizer build: every face, both lists and
  // the point storage must be released with the mesh.
  auto mesh = std::make_unique<Mesh>(3, 2);
  mesh->GetVertices().Append(Vector3(1, 2, 3));
  Face face(3);
  for (int i = 0; i < 3; ++i) face.Append(i);
  mesh->GetFaces().AddCopy(face);
  // The same face goes in twice, and the mesh must hold two separate copies to release.
  mesh->GetFaces().AddCopy(face);
  EXPECT_EQ(mesh->GetVertices().GetCapacity(), 3);
  EXPECT_EQ(mesh->GetFaces().GetCount(), 2);
  mesh.reset();
}

TEST(Vector3Test, AddAndScaleRoundEachComponentToFloat) {
  Vector3 v(0.1f, 1e8f, -2.0f);
  // Neighbouring floats near 1e8 are 8 apart, so adding 1 is lost. The comparisons are exact, with
  // no tolerance.
  v.Add(Vector3(0.2f, 1.0f, 0.5f));
  EXPECT_EQ(v.x, 0.1f + 0.2f);
  EXPECT_EQ(v.y, 1e8f) << "1 is below half an ulp of 1e8 in float";
  EXPECT_EQ(v.z, -1.5f);
  v.Scale(-2.0f);
  EXPECT_EQ(v, Vector3(-2.0f * (0.1f + 0.2f), -2e8f, 3.0f));
}

}  // namespace
