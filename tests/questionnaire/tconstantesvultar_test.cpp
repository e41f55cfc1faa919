/*
 * Checks how constant references in a text are replaced by values from a list of NAME=value lines.
 * Each test builds its own list and compares results exactly, except for mutually recursive
 * constants, where only a size limit is checked. The last argument selects between bracketed
 * references inside a text (true) and a text that is itself one bare reference (false).
 */
#include "questionnaire/tconstantesvultar.h"

#include "support/golden.h"

namespace {

// Filling the list in the constructor lets each test declare it const.
struct Constantes : TConstantesVultar
{
    Constantes(std::initializer_list<const char16_t*> lines)
    {
        for (const char16_t* line : lines)
            Add(QString::fromUtf16(line));
    }
};

TEST(RemplaceConstantes, ReplacesEveryReference)
{
    // D differs from A in starting with its reference: the cases expect A's inner reference to be
    // expanded and D's to stay as written. E shows that only the first "=" separates name from
    // value.
    const Constantes cst{u"VILLE=Lyon", u"A=x[§B]", u"B=y", u"D=[§B]z", u"E=a=b"};
    struct Case
    {
        const char16_t* texte;
        const char16_t* attendu;
    };
    // Lookup ignores case, an unknown name loses its brackets but keeps its §, and a "]" ahead of
    // the first reference leaves the whole text unchanged.
    const Case cases[] = {
        {u"Bonjour [§VILLE], [§X]", u"Bonjour Lyon, §X"},
        {u"[§ville] et [§Ville]", u"Lyon et Lyon"},
        {u"a] [§VILLE]", u"a] [§VILLE]"},
        {u"Bonjour [§A]", u"Bonjour xy"},
        {u"Bonjour [§D]", u"Bonjour [§B]z"},
        {u"[§E]", u"a=b"},
        {u"[§VILLE] [X]", u"Lyon [X]"},
        {u"sans référence", u"sans référence"},
        {u"[§VILLE", u"[§VILLE"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString texte = QString::fromUtf16(c.texte);
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(QString::fromUtf16(c.attendu), RemplaceConstantes(texte, cst, true));
    }
}

TEST(RemplaceConstantes, SingleReference)
{
    const Constantes cst{u"VILLE=Lyon"};
    EXPECT_EQ(QStringLiteral("Lyon"), RemplaceConstantes(QStringLiteral("§VILLE"), cst, false));
    EXPECT_EQ(QStringLiteral("Lyon"), RemplaceConstantes(QStringLiteral("§ville"), cst, false));
    EXPECT_EQ(QStringLiteral("§Y"), RemplaceConstantes(QStringLiteral("§Y"), cst, false));
}

TEST(RemplaceConstantes, SelfReferenceStopsAfterABoundedNumberOfReplacements)
{
    const Constantes direct{u"A=x[§A]"};
    const QString r = RemplaceConstantes(QStringLiteral("<[§A]>"), direct, true);
    // The 6 characters of "<[§A]>" grow by one per replacement, since 4 characters become the 5 of
    // "x[§A]".
    EXPECT_EQ(kMaxRemplacementsConstantes + 6, r.size());
    EXPECT_TRUE(r.startsWith(QStringLiteral("<xxx")));
    EXPECT_TRUE(r.endsWith(QStringLiteral("[§A]>")));

    // Two constants feeding each other, each doubling its references.
    const Constantes mutual{u"A=.[§B][§B]", u"B=.[§A][§A]"};
    // Each replacement turns 4 characters into 9, so N of them give 4 + 5N, well under 20N.
    const QString m = RemplaceConstantes(QStringLiteral("[§A]"), mutual, true);
    EXPECT_LT(m.size(), 20 * kMaxRemplacementsConstantes);
}

} // namespace
