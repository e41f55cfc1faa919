// The renumbering of one edit: a number read before the edit names the
// question it named, wherever that question went; a question that left
// names nothing and is remembered as named; a number that named no question
// stays; each block numbers apart.
#include "survey/model/renumerotationquestions.h"

#include <gtest/gtest.h>

namespace {

// Stands for the start element of a sub-questionnaire block: only its
// address is read.
const TObjetDV* const Bloc = reinterpret_cast<const TObjetDV*>(&Bloc);

// Before: A 1, B 2, C 3, D 4, E 5. After: C deleted, E moved before B, a new
// question at 3: A 1, E 2, B 3, new 4, D 5.
TRenumerotationQuestions EditionPrincipale()
{
    TRenumerotationQuestions r;
    r.Ajoute(nullptr, 1, 1);
    r.Ajoute(nullptr, 2, 3);
    r.Ajoute(nullptr, 3, 0);
    r.Ajoute(nullptr, 4, 5);
    r.Ajoute(nullptr, 5, 2);
    return r;
}

TEST(RenumerotationQuestions, EachNumberNamesTheQuestionItNamedBeforeTheEdit)
{
    const TRenumerotationQuestions r = EditionPrincipale();
    const struct
    {
        qint32 avant, apres;
        bool quittee;
        qint32 suivante; // for a question that left: the first after it that stayed
    } cas[] = {
        {1, 1, false, 0},
        {2, 3, false, 0},
        {3, 0, true, 5},
        {4, 5, false, 0},
        {5, 2, false, 0},
        // Numbers that named no question stay as they are.
        {0, 0, false, 0},
        {-1, -1, false, 0},
        {6, 6, false, 0},
        {9999, 9999, false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant);
        EXPECT_EQ(r.Numero(nullptr, c.avant), c.apres);
        EXPECT_EQ(r.Quittee(nullptr, c.avant), c.quittee);
        if (c.quittee)
            EXPECT_EQ(r.Suivante(nullptr, c.avant), c.suivante);
    }
    EXPECT_FALSE(r.Identite());
}

TEST(RenumerotationQuestions, ANumberTheEditBroughtInIsNew)
{
    const TRenumerotationQuestions r = EditionPrincipale();
    for (qint32 apres = 1; apres <= 5; ++apres)
        EXPECT_EQ(r.Nouveau(nullptr, apres), apres == 4) << apres;
    // A block the edit did not number is all new.
    EXPECT_TRUE(r.Nouveau(Bloc, 1));
}

TEST(RenumerotationQuestions, WhatStillNamedAQuestionThatLeftIsRemembered)
{
    TRenumerotationQuestions r = EditionPrincipale();
    r.Ajoute(Bloc, 1, 0);
    EXPECT_TRUE(r.QuitteesNommees().empty());
    // Asking whether it left is no naming.
    EXPECT_TRUE(r.Quittee(nullptr, 3));
    EXPECT_TRUE(r.QuitteesNommees().empty());
    r.Numero(nullptr, 3);
    r.Numero(nullptr, 3);
    r.Numero(Bloc, 1);
    r.Numero(nullptr, 2);
    const std::set<std::pair<const TObjetDV*, qint32>> attendues{{nullptr, 3}, {Bloc, 1}};
    EXPECT_EQ(r.QuitteesNommees(), attendues);
    r.OublieQuitteesNommees();
    EXPECT_TRUE(r.QuitteesNommees().empty());
}

TEST(RenumerotationQuestions, EachBlockNumbersApart)
{
    TRenumerotationQuestions r;
    r.Ajoute(nullptr, 1, 1);
    r.Ajoute(nullptr, 2, 3);
    r.Ajoute(Bloc, 1, 1);
    r.Ajoute(Bloc, 2, 0);
    r.Ajoute(Bloc, 3, 2);
    EXPECT_EQ(r.Numero(nullptr, 2), 3);
    EXPECT_EQ(r.Numero(Bloc, 2), 0);
    EXPECT_EQ(r.Numero(Bloc, 3), 2);
    EXPECT_FALSE(r.Quittee(nullptr, 2));
    EXPECT_TRUE(r.Quittee(Bloc, 2));
    EXPECT_EQ(r.Suivante(Bloc, 2), 2);
    // The last of a block left: nothing after it stayed.
    TRenumerotationQuestions fin;
    fin.Ajoute(Bloc, 1, 1);
    fin.Ajoute(Bloc, 2, 0);
    EXPECT_EQ(fin.Suivante(Bloc, 2), 0);
    // A number of a block the edit did not number stays.
    EXPECT_EQ(fin.Numero(nullptr, 2), 2);
}

TEST(RenumerotationQuestions, AnEditThatMovesNothingIsTheIdentity)
{
    TRenumerotationQuestions r;
    EXPECT_TRUE(r.Identite());
    r.Ajoute(nullptr, 1, 1);
    r.Ajoute(nullptr, 2, 2);
    // Numbers below 1 name no question: not noted.
    r.Ajoute(nullptr, 0, 7);
    r.Ajoute(nullptr, -3, 7);
    EXPECT_TRUE(r.Identite());
    EXPECT_EQ(r.Numero(nullptr, 0), 0);
    r.Ajoute(Bloc, 1, 0);
    EXPECT_FALSE(r.Identite());
}

} // namespace
