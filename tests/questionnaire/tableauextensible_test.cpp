#include "questionnaire/tableauextensible.h"

#include <gtest/gtest.h>

#include <utility>

// The table stands in for a zero-filled fixed array: whatever was or was not
// written, every slot must read as the array's slot would.
TEST(TTableauExtensible, ReadsAsAZeroFilledArray)
{
    TTableauExtensible<double, 257> t{};
    EXPECT_EQ(t.size(), 257u);
    EXPECT_EQ(std::as_const(t)[0], 0.0);
    EXPECT_EQ(std::as_const(t)[256], 0.0);

    t[3] = 2.5;
    EXPECT_EQ(t[3], 2.5);
    EXPECT_EQ(std::as_const(t)[1], 0.0); // slots below a written one stay zero
    EXPECT_EQ(std::as_const(t)[4], 0.0);
    EXPECT_EQ(std::as_const(t)[256], 0.0);

    t[256] = -1.0; // the last slot of the array is writable
    EXPECT_EQ(std::as_const(t)[256], -1.0);
    EXPECT_EQ(std::as_const(t)[3], 2.5);

    t.fill(7.0);
    for (std::size_t i : {std::size_t(0), std::size_t(100), std::size_t(256)})
        EXPECT_EQ(std::as_const(t)[i], 7.0) << i;
    t.fill(0.0);
    for (std::size_t i : {std::size_t(0), std::size_t(3), std::size_t(256)})
        EXPECT_EQ(std::as_const(t)[i], 0.0) << i;
}

TEST(TTableauExtensible, ComparesSlotBySlotWhateverWasWritten)
{
    TTableauExtensible<int, 257> a{};
    TTableauExtensible<int, 257> b{};
    a[2] = 5;
    b[2] = 5;
    b[10] = 0; // written zero: the same as never written
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == a);

    b[10] = 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);

    TTableauExtensible<int, 257> copie = b;
    EXPECT_TRUE(copie == b);
    copie[1] = 4;
    EXPECT_FALSE(copie == b);
}
