// Element records of older document versions, and blocks that end early.
#include "blocsobjetdv.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/registersurveymodel.h"

#include <functional>

namespace {

// Sixteen bytes in stored order. The first group, 05 00 00 00, reads as a little-endian integer,
// D1 = 5. The cases compare that number because it comes late in the element block: a single row
// read at the wrong length before it would shift it.
const char* const UnGuid = "05000000 0500 0500 0505050505050505";

// Element block rows 1 to 21 of an element without children.
Octets LignesElement1a21()
{
    // The zero is the child count, so no child record stands between it and row 3.
    return Octets().i32(0).brut(LignesElementNeuves3a21().d);
}

// Rows 22 to 28 with the given encodings of the information text and the
// four assessment texts.
Octets LignesTextes(bool informationAnsi, bool constatsAnsi)
{
    Octets o;
    if (informationAnsi)
        o.ansi(QStringLiteral("Aide \u00E9"));
    else
        o.u16(QStringLiteral("Aide \u00E9"));
    const auto texte = [&o, constatsAnsi](const QString& t) {
        if (constatsAnsi)
            o.ansi(t);
        else
            o.utf8(t);
    };
    // The texts are all different and the two levels are 3 and 4, so a reader that swaps two rows
    // is caught by VerifieTextes.
    texte(QStringLiteral("Constat \u00E9"));
    texte(QStringLiteral("Obs \u00E8"));
    o.i32(3);
    texte(QStringLiteral("CNR \u00E0"));
    texte(QStringLiteral("ONR \u00F9"));
    o.i32(4);
    return o;
}

// A whole record whose rows 22 to 28 use the given encodings.
Octets AvecTextes(bool informationAnsi, bool constatsAnsi)
{
    // The 28 bytes dropped below are five empty texts, each only a 4-byte length, and two 4-byte
    // levels: 5 * 4 + 2 * 4 = 28. If a row is added to LignesElementNeuves22a54 before row 29,
    // that number has to follow.
    Octets element = LignesElement1a21().brut(LignesTextes(informationAnsi, constatsAnsi).d);
    // Rows 29 to 54 of a new element follow; its rows 22 to 28 take 28 bytes.
    element.brut(LignesElementNeuves22a54(UnGuid).d.mid(28));
    return Octets().enregistrement("TObjetDV", Octets().brut(BlocBaseNeuf().d).bloc(element));
}

// One record and what must come out of it. The version and minor are not in the bytes: the test
// sets them on the document, and the reader chooses its layout from there. The record is held as a
// function, so its bytes are built inside the test loop and not while the static table is
// initialised.
struct Cas
{
    const char* nom;
    double version;
    quint32 mineur;
    std::function<Octets()> enregistrement;
    std::function<void(TObjetDV&)> verifie;
};

// Shared by the cases for minors 102, 112 and 113. Their bytes differ but must give the same
// values, which shows that the minor alone selects the encoding.
void VerifieTextes(TObjetDV& e)
{
    EXPECT_EQ(e.InformationQuestion(), QStringLiteral("Aide \u00E9"));
    EXPECT_EQ(e.ConstatQR(), QStringLiteral("Constat \u00E9"));
    EXPECT_EQ(e.ObservationQR(), QStringLiteral("Obs \u00E8"));
    EXPECT_EQ(e.NiveauQR(), 3);
    EXPECT_EQ(e.ConstatNR(), QStringLiteral("CNR \u00E0"));
    EXPECT_EQ(e.ObservationNR(), QStringLiteral("ONR \u00F9"));
    EXPECT_EQ(e.NiveauNR(), 4);
    EXPECT_EQ(e.ObjetID().D1, 5u); // the rows after the texts still line up
}

// The 2.3 and 2.38 cases wrap their rows in blocks; the 2.0, 2.15 and 2.19 cases put them straight
// into the record. A new case must give every row in stored order, because the test also requires
// the reader to end exactly at the last byte.
const Cas LesCas[] = {
    {"2.3: no rows 12 to 18", 2.3, 119,
     [] {
         // The base block stops before row 12 and a complete element block follows. The absent
         // rows must keep their starting values, and the D1 check shows that the second block was
         // still found at its right place.
         return Octets().enregistrement("TObjetDV",
                                        Octets().bloc(LignesBaseNeuves(5)).brut(BlocElementNeuf(UnGuid).d));
     },
     [](TObjetDV& e) {
         EXPECT_EQ(e.NoVulQuestion(), 5);
         EXPECT_TRUE(e.Texte().isEmpty());
         EXPECT_EQ(e.Score(), 0);
         EXPECT_FALSE(e.IsMisEnForme());
         EXPECT_EQ(e.ObjetID().D1, 5u);
     }},
    {"block cut after row 15", 2.38, 119,
     [] {
         // The four values after the base rows are rows 12 to 15: the text, an empty string, the
         // score 3 and the correction file. Rows 16 to 18 are absent and no element block follows
         // at all.
         return Octets().enregistrement("TObjetDV", Octets().bloc(Octets()
                                                                      .brut(LignesBaseNeuves(5).d)
                                                                      .u16(QStringLiteral("abc"))
                                                                      .ansi(QString())
                                                                      .i32(3)
                                                                      .ansi(QStringLiteral("c.txt"))));
     },
     [](TObjetDV& e) {
         EXPECT_EQ(e.Texte(), QStringLiteral("abc"));
         EXPECT_EQ(e.Score(), 3);
         EXPECT_EQ(e.FichierDeCorrection(), QStringLiteral("c.txt"));
         // True is expected here and false in the 2.3 case, though neither record stores rows 16
         // to 18: the value without a stored row is not the same for both.
         EXPECT_TRUE(e.IsMisEnForme());
         EXPECT_FALSE(e.IsScoreVierge());
     }},
    {"minor 0: the text is ANSI", 2.38, 0,
     [] {
         // Rows 12 to 18 are all present, so only the encoding of the first one is tested. The
         // four letters take 4 bytes in ANSI and would take 8 in UTF-16, so a wrong choice would
         // also displace the rows behind it.
         return Octets().enregistrement("TObjetDV", Octets().bloc(Octets()
                                                                      .brut(LignesBaseNeuves().d)
                                                                      .ansi(QStringLiteral("d\u00E9j\u00E0"))
                                                                      .ansi(QString())
                                                                      .i32(0)
                                                                      .ansi(QString())
                                                                      .b(false)
                                                                      .b(false)
                                                                      .dbl(0)));
     },
     [](TObjetDV& e) { EXPECT_EQ(e.Texte(), QStringLiteral("d\u00E9j\u00E0")); }},
    {"minor 102: information and assessments ANSI", 2.38, 102, [] { return AvecTextes(true, true); },
     VerifieTextes},
    {"minor 112: assessments ANSI", 2.38, 112, [] { return AvecTextes(false, true); }, VerifieTextes},
    {"minor 113: current encodings", 2.38, 113, [] { return AvecTextes(false, false); }, VerifieTextes},
    {"layout 2.0: question number and children", 2.0, 119,
     [] {
         // Question number 5 and a child count of 1, followed by a complete nested record with its
         // own class name, number 7 and no children. This layout has no box row, hence the -1
         // expected for TailleCase.
         return Octets().enregistrement(
             "TObjetDV", Octets().i32(5).i32(1).enregistrement("TObjetDV", Octets().i32(7).i32(0)));
     },
     [](TObjetDV& e) {
         EXPECT_EQ(e.NoVulQuestion(), 5);
         EXPECT_EQ(e.TailleCase(), -1);
         // Stops this check before Fils(0) is dereferenced. An ASSERT in a lambda leaves only the
         // lambda, so the loop goes on with the next case.
         ASSERT_EQ(e.Count(), 1);
         EXPECT_EQ(e.Fils(0)->NoVulQuestion(), 7);
         EXPECT_FALSE(e.UseFichierDonnee());
     }},
    {"layout 2.15: box, line breaks and data file", 2.15, 119,
     [] {
         // The last text stands where layout 2.19 keeps its style file. A 2.15 reader must not
         // take it as one, yet must still step over it to reach the end of the record.
         return Octets().enregistrement("TObjetDV", Octets()
                                                        .i32(5)
                                                        .i32(30)
                                                        .b(false)
                                                        .i32(2)
                                                        .i32(0)
                                                        .b(true)
                                                        .ansi(QStringLiteral("d.s01"))
                                                        .i32(3)
                                                        .ansi(QStringLiteral("ignored")));
     },
     [](TObjetDV& e) {
         EXPECT_EQ(e.TailleCase(), 30);
         EXPECT_FALSE(e.IsPcentCase());
         EXPECT_EQ(e.NbSautDeLigne(), 2);
         EXPECT_EQ(e.NoPage(), 0);
         EXPECT_TRUE(e.UseFichierDonnee());
         EXPECT_EQ(e.FichierDonnee(), QStringLiteral("d.s01"));
         EXPECT_EQ(e.NoQuestFichierDonnee(), 3);
         EXPECT_TRUE(e.FichierSTyle().isEmpty());
     }},
    {"layout 2.19: page and style file", 2.19, 119,
     [] {
         // Compared with 2.15, the page number 4 is inserted between the line breaks (2) and the
         // zero, and the text at the end now counts as the style file.
         return Octets().enregistrement(
             "TObjetDV",
             Octets().i32(5).i32(30).b(false).i32(2).i32(4).i32(0).b(false).ansi(QString()).i32(-1).ansi(
                 QStringLiteral("s.prf")));
     },
     [](TObjetDV& e) {
         EXPECT_EQ(e.NoPage(), 4);
         EXPECT_EQ(e.FichierSTyle(), QStringLiteral("s.prf"));
     }},
    {"layout 2.15 shorter than announced", 2.15, 119,
     [] { return Octets().enregistrement("TObjetDV", Octets().i32(5).hex("1E00")); },
     [](TObjetDV& e) {
         // After the question number only 1E 00 is left, the first half of a 4-byte 30. The box
         // size must stay at -1 and not become 30 from a partial read, and the rows after it keep
         // their starting values too.
         EXPECT_EQ(e.NoVulQuestion(), 5);
         EXPECT_EQ(e.TailleCase(), -1);
         EXPECT_TRUE(e.IsPcentCase());
         EXPECT_EQ(e.NbSautDeLigne(), 1);
         EXPECT_EQ(e.Count(), 0);
     }},
    {"element block ending after row 21", 2.38, 119,
     [] {
         // The flag and file name written here replace rows 3 and 4 of the new element, so mid(1 +
         // 4) drops their originals: a 1-byte flag and an empty text of 4 bytes.
         return Octets().enregistrement("TObjetDV",
                                        Octets()
                                            .brut(BlocBaseNeuf().d)
                                            .bloc(Octets()
                                                      .i32(0)
                                                      .b(true)
                                                      .ansi(QStringLiteral("d.s01"))
                                                      .brut(LignesElementNeuves3a21().d.mid(1 + 4))));
     },
     [](TObjetDV& e) {
         EXPECT_TRUE(e.UseFichierDonnee());
         // This level is row 25, beyond the end of the block, so 1 is what an element holds when
         // the row is missing.
         EXPECT_EQ(e.NiveauQR(), 1);
         EXPECT_TRUE(e.VisibleImpression());
         EXPECT_EQ(e.CouleurEnteteHTML(), 0xFFFFFF);
         EXPECT_EQ(e.TailleSepImgLib(), 2);
         EXPECT_EQ(e.VAlignLibelle(), TPlaceTxt::ttCenter);
         EXPECT_EQ(e.EcartYApresLibelle(), -1);
         EXPECT_EQ(e.PropInformationQuestion().Separateur, QStringLiteral("/"));
         EXPECT_FALSE(e.PropInformationQuestion().UseLiens);
         EXPECT_FALSE(e.Inactif());
         EXPECT_EQ(e.ODVOriginalIdxLu(), -1);
         EXPECT_EQ(e.StatutElement(), 0);
         EXPECT_NE(e.ObjetID().D1, 0u); // made on first use
     }},
};

} // namespace

TEST(EnregistrementVersions, EachLayoutReadsTheRowsItHolds)
{
    // Comes before any load, because each record names its class by the text "TObjetDV".
    RegisterSurveyModelClasses();
    for (const Cas& c : LesCas) {
        SCOPED_TRACE(c.nom);
        // Declared before the element so that it is destroyed after it; the element is loaded with
        // a pointer to this document. A new one for each case keeps versions from carrying over.
        TFauxDocumentDV document;
        document.FVersion = c.version;
        document.FVersionMineur = c.mineur;
        const QByteArray octets = c.enregistrement().d;
        TMemoryStream flux(octets);
        auto e = TObjetDV::CreateODVFromStream(&document, flux);
        ASSERT_TRUE(e);
        // Holds for short and over-long records as well: the reader must finish at the end of the
        // record, or whatever follows it in a real stream would be misread.
        EXPECT_EQ(flux.Position(), octets.size());
        c.verifie(*e);
    }
}

// Loads ANSI texts under minor 102, raises the minor to 119 and saves. The comparison covers the
// whole record, so the base block and rows 29 to 54 must also survive the round trip byte for
// byte.
TEST(EnregistrementVersions, TheWriterAlwaysUsesTheCurrentEncodings)
{
    RegisterSurveyModelClasses();
    TFauxDocumentDV ancien;
    ancien.FVersionMineur = 102;
    TMemoryStream flux(AvecTextes(true, true).d);
    auto e = TObjetDV::CreateODVFromStream(&ancien, flux);
    ASSERT_TRUE(e);
    // Saved now, the same element holds UTF-16 and UTF-8 texts.
    ancien.FVersionMineur = 119;
    TMemoryStream sortie;
    e->SaveToStream(sortie);
    EXPECT_TRUE(BytesEqual(AvecTextes(false, false).d, sortie.Data()));
}
