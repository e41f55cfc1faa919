/*
 * Exercises the floating drawings (rectangle, circle, line, arrow, image, text) together with the
 * list that owns them, the page that shows them and the drawing they are tied to. The helpers at
 * the top build record bytes by hand and record canvas calls, so the tests can compare whole
 * streams and pixel rectangles. Much of it turns on ownership: the list frees its drawings, while
 * pages and tied drawings hold plain pointers that must be cleared whichever side goes first. The
 * fixture registers the drawing classes once, because reading a stream finds a class by its stored
 * name.
 */
#include "base/logfile.h"
#include "base/streamio.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottantimage.h"
#include "paper/layout/tflottantligne.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tflottanttexte.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A page that prints in colour separation and shows a floating list, as the
// design page does.
class TPageEssai : public TCustomPage
{
public:
    TPageEssai() : TCustomPage(QDir::tempPath()) {}
    TModeImpression Mode = TModeImpression::tmiNormal;
    // Not owned: a test that sets this must keep the list alive for as long as the page may be
    // asked for it.
    TListeObjFlottants* Liste = nullptr;
    TModeImpression ModeImpression() const override { return Mode; }
    TListeObjFlottants* ListeFlottants() const override { return Liste; }
};

// Stands for the text drawing of the drawings library: keeps its text in
// its record and notes what it paints.
class TOMR_GTexte : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GTexte, TOMR_GCustom)
    QString TheText() const override { return FTexte; }
    void SetTheText(const QString& Value) override { FTexte = Value; }
    // Notes the text held at the moment of the call, so a text swapped in just for painting can be
    // told from the one stored.
    void Paint(qint32, TMarlCanvas&, qint32, qint32) override { Peints.append(FTexte); }
    void CopySource(const TCustomOMR& Source) override
    {
        TOMR_GCustom::CopySource(Source);
        // Goes through the virtual TheText, so the source may be another drawing class that has a
        // text.
        FTexte = Source.TheText();
    }
    void Sauvegarde(TStream& S) override
    {
        TOMR_GCustom::Sauvegarde(S);
        StreamWriteAnsiStr(S, FTexte);
    }
    void Chargement(TStream& S) override
    {
        TOMR_GCustom::Chargement(S);
        // The string starts with a four-byte length. A record that ends sooner leaves FTexte as it
        // was instead of reading past its end.
        if (S.Remaining() >= 4)
            StreamReadAnsiStr(S, FTexte);
    }
    QString FTexte;
    QStringList Peints;
};

// Records what the floating drawings send, with the pen and brush in force.
class TCanvasTrace : public TMarlCanvas
{
public:
    // The members are built in the order of their declaration: image, painter on the image, canvas
    // on the painter. Changing that order would hand out an object not yet built. The base gets a
    // null canvas for the same reason, and the real one is set in the body, once it exists.
    TCanvasTrace()
        : TMarlCanvas(nullptr), FImage(10, 10, QImage::Format_RGB32), FPeintre(&FImage), FCv(FPeintre)
    {
        MarlCv = &FCv;
    }
    struct Trace
    {
        QString Quoi;
        TRect R;
        TPen Pen;
        TBrush Brush;
    };
    QList<Trace> Traces;
    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        Note(QStringLiteral("Rectangle"), {X1, Y1, X2, Y2});
    }
    void Ellipse(const TRect& R) override { Note(QStringLiteral("Ellipse"), R); }
    void DrawLineInRect(const TRect& R, double) override { Note(QStringLiteral("Ligne"), R); }
    void Polygon(const QList<QPoint>& Points) override
    {
        // Keeps just the first point, which for an arrow head is the tip, in Left and Top. With an
        // empty list value(0) gives a default point, so the trace would hold zeros.
        Note(QStringLiteral("Tete"), TRect{Points.value(0).x(), Points.value(0).y(), 0, 0});
    }
    QImage& Image() { return FImage; }
    void Draw(int X, int Y, const QImage& Image) override
    {
        // Records the target rectangle by adding the picture's size in pixels to the position, so
        // this size is the one after any scaling by the caller.
        Note(QStringLiteral("Image"), {X, Y, X + Image.width(), Y + Image.height()});
    }

private:
    // Copies the pen and brush as they are now; later changes to the canvas don't alter a trace
    // already taken.
    void Note(const QString& Quoi, const TRect& R) { Traces.append({Quoi, R, FCv.Pen(), FCv.Brush()}); }
    QImage FImage;
    QPainter FPeintre;
    TCanvas FCv;
};

template <class T> std::unique_ptr<TCustomObjetFlottant> Nouveau(TCustomPage* Page = nullptr)
{
    // The result is typed as the base class so that it can go straight into a list's Add; tests
    // cast it down to reach the setters of one class.
    return CreeOMR<T>(Page, QStringList{QString()});
}

QByteArray EcritListe(TListeObjFlottants& L)
{
    TMemoryStream s;
    L.SaveToStream(s);
    return s.Data();
}

void LitListe(TListeObjFlottants& L, const QByteArray& Octets)
{
    TMemoryStream s(Octets);
    L.LoadFromStream(s);
}

// The four-byte prefix of a stored list: the number of bytes that follow it, not the number of
// drawings.
QByteArray Longueur(qint32 n)
{
    TMemoryStream s;
    StreamWriteInt32(s, n);
    return s.Data();
}

QByteArray NomCourt(const char* nom)
{
    // One length byte, then the characters without a terminator: "TFlottantLigne" gives 0E and 14
    // characters. A single byte limits names to 255.
    return QByteArray(1, char(qstrlen(nom))) + QByteArray(nom);
}

// A floating drawing's record body by hand: base block (rectangle as given,
// layer 1, version 101), the frame block, then what follows.
QByteArray CorpsFlottant(const char* Place, const char* Suite)
{
    // 5C000000 is 92, low byte first, and counts the rest of this block: 1 byte, the 16 of Place,
    // then 75. Place must therefore stay four 32-bit numbers. In the last part, 65000000 is the
    // version, 101.
    const QByteArray base =
        Hex("5C000000 00") + Hex(Place) +
        Hex("01 01 FFFFFF00 FFFFFFFF 00000000 00000000 00000000 01 01000000 FFFFFFFF 01 01"
            " 00000000 00000000 00000000 00000000 00 03 00 65000000 FFFFFFFF 00000000"
            " 00000000 00 01 00 00000000");
    // The frame block has its own length, 13000000, for the 19 bytes after it. Suite has none: it
    // runs to the end of the record's own fields, so a reader has to know the class to find the
    // next record.
    return base + Hex("13000000 FFFFFF00 00000000 00 00 01000000 01 FFFFFFFF") + Hex(Suite);
}

class Flottants : public ::testing::Test
{
protected:
    // Runs once, before the first test of the fixture. The text class must be registered before a
    // TFlottantTexte is made, since that drawing holds an inner text drawing. The 96 dots per inch
    // fix the picture sizes: 600 pixels give 600 * 2540 / 96 = 15875 hundredths of a millimetre.
    static void SetUpTestSuite()
    {
        RegisterPaperLayoutClasses();
        RegisterOMR<TOMR_GTexte>();
        TMarlCanvas::SetResolutionEcran(96);
    }
    QString Fichier(const QString& nom, const QByteArray& contenu)
    {
        // The file is closed when f goes out of scope, so its content is on disk before the caller
        // uses the path. An existing file of that name is emptied first, which the picture test
        // uses to spoil a good picture.
        const QString chemin = FTmp.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    QString Png(const QString& nom, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString chemin = FTmp.filePath(nom);
        EXPECT_TRUE(image.save(chemin, "PNG"));
        return chemin;
    }
    // Each test gets a new fixture and so a new folder, which is removed with its files when the
    // test ends.
    QTemporaryDir FTmp;
};

} // namespace

TEST_F(Flottants, LiaisonsEtListe)
{
    TListeObjFlottants liste;
    // Released to a plain pointer so that the values before Add can be read. From here until Add
    // takes it over, nothing owns the drawing.
    auto* f1 = static_cast<TCustomObjetFlottant*>(Nouveau<TFlottantRectangle>().release());
    EXPECT_EQ(-1, f1->AbsoluteIndex());
    EXPECT_EQ(1, f1->ArrierePlan());
    EXPECT_EQ(101, f1->Version());
    EXPECT_FALSE(f1->FWantTabOrder);
    EXPECT_EQ(0, liste.Add(std::unique_ptr<TCustomObjetFlottant>(f1)));
    EXPECT_EQ(1, liste.Add(Nouveau<TFlottantLigne>()));
    TCustomObjetFlottant* f2 = liste.GetItem(1);
    f1->SetAbsoluteIndex(7);
    EXPECT_EQ(2, liste.Add(Nouveau<TFlottantCercle>()));
    TCustomObjetFlottant* f3 = liste.GetItem(2);
    EXPECT_EQ(8, f3->AbsoluteIndex()); // one past the largest
    EXPECT_EQ(2, liste.IdxItemFromAbsoluteIndex(8));
    EXPECT_EQ(-1, liste.IdxItemFromAbsoluteIndex(3));

    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    // The return value is the position among the drawing's ties, 0 and then 1, not the floating
    // drawing's number.
    EXPECT_EQ(0, f1->LierAvecDessin(d.get()));
    EXPECT_EQ(1, f2->LierAvecDessin(d.get()));
    // Linking again to the same drawing leaves one entry.
    f2->LierAvecDessin(d.get());
    EXPECT_EQ((QList<TCustomOMR*>{f1, f2}), d->FlottantsLies);
    ASSERT_EQ(2, d->IdxFlottantsLies.Count());
    // The drawing's second list stores the absolute number, 7, and not the position 0 in the list.
    // Both lists must grow and shrink together.
    EXPECT_EQ(7, d->IdxFlottantsLies.GetEntier(0));
    // Linking elsewhere leaves the first drawing's lists.
    auto autre = CreeOMR<TOMR_GCustom>(nullptr);
    f1->LierAvecDessin(autre.get());
    EXPECT_EQ((QList<TCustomOMR*>{f2}), d->FlottantsLies);
    EXPECT_EQ(1, d->IdxFlottantsLies.Count());
    EXPECT_EQ(autre.get(), f1->DessinLie);
    f1->Delier();
    EXPECT_EQ(nullptr, f1->DessinLie);
    EXPECT_TRUE(autre->FlottantsLies.isEmpty());

    // Freeing the drawing unlinks its floating drawings and frees none.
    f1->LierAvecDessin(d.get());
    d.reset();
    EXPECT_EQ(nullptr, f1->DessinLie);
    EXPECT_EQ(nullptr, f2->DessinLie);
    EXPECT_EQ(3, liste.Count());

    // A floating drawing handed back and freed while tied leaves no entry.
    f3->LierAvecDessin(autre.get());
    // Delete hands ownership back instead of freeing, so f3 stays valid through rendu. The tie has
    // to be undone at this point, not when the object is later destroyed.
    std::unique_ptr<TCustomObjetFlottant> rendu = liste.Delete(2);
    EXPECT_EQ(f3, rendu.get());
    EXPECT_TRUE(autre->FlottantsLies.isEmpty());
    EXPECT_EQ(0, autre->IdxFlottantsLies.Count());
    f3->LierAvecDessin(autre.get());
    // The same result by the other way out: the drawing is in no list now, so its own destruction
    // must remove the tie.
    rendu.reset();
    EXPECT_TRUE(autre->FlottantsLies.isEmpty());

    TListSauvFlottantsLies sauv;
    TListInt idx, x, y;
    idx.Add(4);
    EXPECT_EQ(0, sauv.Add(1, -1, idx, x, y));
    // The saved entry must not see this: idx now has two numbers, the entry still has one.
    idx.Add(5);
    EXPECT_EQ(1, sauv.GetItem(0).IdxFlottantsLies.Count()); // a copy
    sauv.Delete(0);
    EXPECT_EQ(0, sauv.Count());
}

TEST_F(Flottants, NumerotationApresSuppressionEtChargement)
{
    TListeObjFlottants liste;
    for (int i = 0; i < 3; ++i)
        liste.Add(Nouveau<TFlottantRectangle>());
    // The tied drawing stores the numbers: renumbering must follow.
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    liste.GetItem(2)->LierAvecDessin(d.get());
    // The numbers 0, 1, 2 lose the middle one and the rest is numbered again as 0, 1. The tie
    // stored as 2 must become 1, or it would name a drawing that no longer exists after a save and
    // a reload.
    std::unique_ptr<TCustomObjetFlottant> milieu = liste.Delete(1);
    ASSERT_EQ(2, liste.Count());
    EXPECT_EQ(0, liste.GetItem(0)->AbsoluteIndex());
    EXPECT_EQ(1, liste.GetItem(1)->AbsoluteIndex());
    ASSERT_EQ(1, d->IdxFlottantsLies.Count());
    EXPECT_EQ(1, d->IdxFlottantsLies.GetEntier(0));

    // Numbers with gaps come back as stored; the next is one past the largest.
    liste.GetItem(0)->SetAbsoluteIndex(4);
    liste.GetItem(1)->SetAbsoluteIndex(9);
    const QByteArray octets = EcritListe(liste);
    TListeObjFlottants relue;
    LitListe(relue, octets);
    ASSERT_EQ(2, relue.Count());
    EXPECT_EQ(9, relue.GetItem(1)->AbsoluteIndex());
    EXPECT_EQ(nullptr, relue.GetItem(0)->Parent()); // no temporary page kept
    // The drawing's former number is not reused: Add gives it 9 + 1 = 10, while its position is 2.
    EXPECT_EQ(2, relue.Add(std::move(milieu)));
    EXPECT_EQ(10, relue.GetItem(2)->AbsoluteIndex());
    // Moving closes the gaps. The numbers 4, 9, 10 become 0, 1, 2 in the new order.
    relue.Move(2, 0);
    EXPECT_EQ(0, relue.GetItem(0)->AbsoluteIndex());
    EXPECT_EQ(2, relue.GetItem(2)->AbsoluteIndex());
}

TEST_F(Flottants, OctetsParClasse)
{
    // Shows that names are stored with one byte per character: the accented letter is E9 and the
    // length 5, where UTF-8 would need 6 bytes. The test writes no such file, and the expected
    // rectangle has no size.
    const QString image = QStringLiteral("\u00e9.png");
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TCustomObjetFlottant>()> cree;
        const char* place;
        const char* suite;
    };
    // After the shared blocks, a record starts with the drawing's number, 0 here as the first in
    // its list. For the line, B4000000 is the angle 180 and the next 01000000 the thickness 1. The
    // arrow writes the same fields and then two more bytes.
    const Cas cas[] = {
        {"TFlottantRectangle", [] { return Nouveau<TFlottantRectangle>(); },
         "00000000 00000000 E8030000 E8030000", "00000000 00 FFFFFFFF FFFFFF00 00000000 00 01000000 00"},
        {"TFlottantCercle", [] { return Nouveau<TFlottantCercle>(); }, "00000000 00000000 E8030000 E8030000",
         "00000000 00 FFFFFFFF FFFFFF00 00000000 00 01000000 00"},
        {"TFlottantLigne", [] { return Nouveau<TFlottantLigne>(); }, "00000000 00000000 E8030000 E8030000",
         "00000000 00 FFFFFFFF 00000000 B4000000 01000000"},
        {"TFlottantFleche", [] { return Nouveau<TFlottantFleche>(); }, "00000000 00000000 E8030000 E8030000",
         "00000000 00 FFFFFFFF 00000000 B4000000 01000000 00 00"},
        {"TFlottantImage",
         [&] {
             auto i = Nouveau<TFlottantImage>();
             static_cast<TFlottantImage*>(i.get())->SetNomFichier(image);
             return i;
         },
         "00000000 00000000 00000000 00000000", "00000000 00 FFFFFFFF 05000000 E92E706E67 01"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TListeObjFlottants liste;
        liste.Add(c.cree());
        const QByteArray corps = NomCourt(c.nom) + CorpsFlottant(c.place, c.suite);
        // The prefix counts the name with its length byte and the body, but not its own four
        // bytes.
        const QByteArray attendu = Longueur(qint32(corps.size())) + corps;
        const QByteArray octets = EcritListe(liste);
        EXPECT_TRUE(BytesEqual(attendu, octets));
        TListeObjFlottants relue;
        LitListe(relue, octets);
        ASSERT_EQ(1, relue.Count());
        EXPECT_EQ(QString::fromLatin1(c.nom), relue.GetItem(0)->ClassName());
        // Writing the list that was just read must give the same bytes, which also catches a field
        // that is read but lost.
        EXPECT_TRUE(BytesEqual(octets, EcritListe(relue)));
    }
}

TEST_F(Flottants, LectureTolerantEtEnregistrementsAbimes)
{
    // Values that differ from the defaults, so that a skipped field shows. In order: number 5,
    // fill colour 0000FF00 (0xFF0000 once read low byte first), contour FF000000 (0xFF), fill
    // style 01, thickness 0A000000 (10), pen style 02.
    const QByteArray rectangle = NomCourt("TFlottantRectangle") +
                                 CorpsFlottant("00000000 00000000 E8030000 E8030000",
                                               "05000000 00 FFFFFFFF 0000FF00 FF000000 01 0A000000 02");
    // No class of this name is registered. As the reader can't know how long such a record is, it
    // can't step over it to the next one.
    const QByteArray inconnu = NomCourt("TFlottantNuage") + Hex("01020304 05");

    // An unknown class stops the read; the rest is kept and written back.
    TListeObjFlottants liste;
    const QByteArray deux = Longueur(qint32(rectangle.size() + inconnu.size())) + rectangle + inconnu;
    LitListe(liste, deux);
    ASSERT_EQ(1, liste.Count());
    auto* r = static_cast<TFlottantRectangle*>(liste.GetItem(0));
    EXPECT_EQ(5, r->AbsoluteIndex());
    EXPECT_EQ(TColor(0xFF0000), r->CouleurFond());
    EXPECT_EQ(kRougeLecteur, r->CouleurContour());
    EXPECT_EQ(TBrushStyle::bsClear, r->MotifFond());
    EXPECT_EQ(10, r->EpaisseurContour());
    EXPECT_EQ(TPenStyle::psDot, r->TypeContour());
    // The kept bytes begin at the length byte of the unknown name. That is what lets the list be
    // written back identically, one known record followed by the rest as it came.
    EXPECT_EQ(inconnu, liste.ResteNonLu());
    EXPECT_TRUE(BytesEqual(deux, EcritListe(liste)));

    // A record cut after its number keeps the class defaults; a list of
    // length 0 loads nothing.
    const QByteArray coupe =
        NomCourt("TFlottantLigne") + CorpsFlottant("00000000 00000000 E8030000 E8030000", "03000000");
    TListeObjFlottants courte;
    LitListe(courte, Longueur(qint32(coupe.size())) + coupe);
    ASSERT_EQ(1, courte.Count());
    auto* l = static_cast<TFlottantLigne*>(courte.GetItem(0));
    // The number is the last field present, 3. The angle 180, the thickness 1 and the -1 below are
    // what the constructor set.
    EXPECT_EQ(3, l->AbsoluteIndex());
    EXPECT_EQ(180, l->Orientation());
    EXPECT_EQ(1, l->Epaisseur());
    EXPECT_EQ(-1, l->AUnModele());
    TListeObjFlottants vide;
    LitListe(vide, Longueur(0));
    EXPECT_EQ(0, vide.Count());

    // A base block longer than what is left, or a list longer than the
    // stream, is damage: a clear read error.
    QByteArray abime = rectangle;
    // The index steps over the name's length byte and its 18 characters to the low byte of the
    // base block's length, which goes from 92 to 127.
    abime[qsizetype(1 + qstrlen("TFlottantRectangle"))] = char(0x7F);
    TListeObjFlottants autre;
    EXPECT_THROW(LitListe(autre, Longueur(qint32(abime.size())) + abime), EReadError);
    EXPECT_THROW(LitListe(autre, Longueur(qint32(rectangle.size() + 10)) + rectangle), EReadError);
    // The picture name claims 64 bytes (40000000) and one follows.
    const QByteArray nomTropLong =
        NomCourt("TFlottantImage") +
        CorpsFlottant("00000000 00000000 00000000 00000000", "00000000 00 FFFFFFFF 40000000 41");
    EXPECT_THROW(LitListe(autre, Longueur(qint32(nomTropLong.size())) + nomTropLong), EReadError);
}

TEST_F(Flottants, DeplacementsEmportentLesFlottantsLies)
{
    TListeObjFlottants liste;
    liste.Add(Nouveau<TFlottantRectangle>());
    liste.Add(Nouveau<TFlottantCercle>());
    TCustomObjetFlottant* a = liste.GetItem(0);
    TCustomObjetFlottant* b = liste.GetItem(1);
    b->SetGauche(1500);
    b->SetHaut(300);
    // The drawing at the other end of a tie can itself be a floating one. b starts at 1500, 300
    // and gets the same shifts as a: +200 across and -100 down, hence 1700, 200.
    b->LierAvecDessin(a);
    a->SetGauche(200);
    a->SetHaut(-100);
    EXPECT_EQ((TRect{200, -100, 1200, 900}), a->VraiPlace());
    EXPECT_EQ((TRect{1700, 200, 2700, 1200}), b->VraiPlace());

    // A locked drawing ignores the new position, and what is tied to it must not move either, or
    // the two would drift apart.
    a->SetCanDeplace(false);
    a->SetGauche(5000);
    EXPECT_EQ(200, a->Gauche());
    EXPECT_EQ(1700, b->Gauche());

    // A question drawing keeps its floating drawings at their offsets.
    auto q = CreeOMR<TOMR_GCustom>(nullptr);
    q->FPlace = TRect{0, 0, 100, 100};
    // Tying b to q releases it from a, so a no longer takes part in what follows.
    b->LierAvecDessin(q.get());
    // The offsets must be saved before q moves and applied after. They are 1700 and 200 from q's
    // corner at 0, 0, which gives 2700, 2200 once q stands at 1000, 2000.
    q->SauvPosFlottants();
    q->SetGauche(1000);
    q->SetHaut(2000);
    q->PlacePosFlottants();
    EXPECT_EQ((TRect{2700, 2200, 3700, 3200}), b->VraiPlace());
}

TEST_F(Flottants, RelienApresChargementEtAutourDUneReconstruction)
{
    TListeObjFlottants liste;
    for (int i = 0; i < 3; ++i)
        liste.Add(Nouveau<TFlottantRectangle>());
    // The list now holds the numbers 3, 7 and 2, so a number can't be mistaken for a position.
    liste.GetItem(0)->SetAbsoluteIndex(3);
    liste.GetItem(1)->SetAbsoluteIndex(7);
    TPageEssai page;
    page.Liste = &liste;
    auto d = CreeOMR<TOMR_GCustom>(&page);
    d->FPlace = TRect{100, 100, 200, 200};
    // Stored numbers, repeated and unknown ones included.
    for (qint32 n : {7, -1, 3, 7, 42})
        d->IdxFlottantsLies.Add(n);
    // Ties follow the order of the stored numbers: 7 is item 1 and 3 is item 0. The -1 and the
    // second 7 are dropped. 42 matches no drawing but stays among the numbers, so a later save
    // doesn't lose it.
    d->ChargeFlottants(liste);
    EXPECT_EQ((QList<TCustomOMR*>{liste.GetItem(1), liste.GetItem(0)}), d->FlottantsLies);
    // Loading twice neither grows the numbers nor loses the unknown one.
    d->ChargeFlottants(liste);
    ASSERT_EQ(3, d->IdxFlottantsLies.Count());
    EXPECT_EQ(7, d->IdxFlottantsLies.GetEntier(0));
    EXPECT_EQ(3, d->IdxFlottantsLies.GetEntier(1));
    EXPECT_EQ(42, d->IdxFlottantsLies.GetEntier(2));
    EXPECT_EQ(2, d->FlottantsLies.size());

    // Puts item 1 at 500 across and 50 down from d's corner at 100, 100. These offsets, not the
    // positions, are what must survive the rebuild.
    liste.GetItem(1)->SetGauche(600);
    liste.GetItem(1)->SetHaut(150);
    TListSauvFlottantsLies sauv;
    d->SauvPosFlottantsPourReinit(sauv);
    ASSERT_EQ(1, sauv.Count());
    EXPECT_EQ(500, sauv.GetItem(0).SauvPositionsX.GetEntier(0));
    // The rebuild loses the ties and moves the drawing.
    liste.ToutDelier();
    d->IdxFlottantsLies.Clear();
    d->FPlace = TRect{1100, 2100, 1200, 2200};
    // Works from the saved numbers, since the drawing's own were cleared, and uses up the saved
    // entry. The new corner 1100, 2100 plus the offsets 500, 50 gives 1600, 2150. The unmatched 42
    // comes back too, hence three numbers.
    d->RestorePosFlottantsPourReinit(sauv);
    EXPECT_EQ(0, sauv.Count());
    EXPECT_EQ(d.get(), liste.GetItem(1)->DessinLie);
    EXPECT_EQ((TRect{1600, 2150, 2600, 3150}), liste.GetItem(1)->VraiPlace());
    EXPECT_EQ(3, d->IdxFlottantsLies.Count());
    // Frees the floating drawings while the drawing and the page they refer to still exist.
    liste.Clear();
}

TEST_F(Flottants, LiaisonsEntreFlottantsEtJournal)
{
    // Sends the log into the test's folder. The log folder is reset right after the root changes,
    // so that the next message goes to the new place.
    StandardFolders::SetRoot(FTmp.filePath(QStringLiteral("systeme")));
    ResetDossierLog();
    TListeObjFlottants liste;
    for (int i = 0; i < 3; ++i)
        liste.Add(Nouveau<TFlottantLigne>());
    // Writes the numbers directly, without a real tie: 0 names the first line and 9 names nothing.
    // Loading has to make the first tie and report the second.
    liste.GetItem(2)->IdxFlottantsLies.Add(0);
    liste.GetItem(2)->IdxFlottantsLies.Add(9);
    const QByteArray octets = EcritListe(liste);

    TPageEssai page;
    TListeObjFlottants relue;
    TMemoryStream s(octets);
    relue.LeChargement(s, &page);
    ASSERT_EQ(3, relue.Count());
    EXPECT_EQ(relue.GetItem(2), relue.GetItem(0)->DessinLie);
    EXPECT_EQ(&page, relue.GetItem(0)->Parent());
    // The number that led nowhere is kept beside the good one; it is reported, not removed.
    EXPECT_EQ(2, relue.GetItem(2)->IdxFlottantsLies.Count());
    QString journal;
    const QDir dir(GetDossierLog());
    // Reads whatever log files are in the folder, so the test doesn't depend on how they are
    // named.
    for (const QString& nom : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile f(dir.filePath(nom));
        if (f.open(QIODevice::ReadOnly))
            journal += QString::fromLatin1(f.readAll());
    }
    EXPECT_TRUE(journal.contains(QStringLiteral("Liaison sur Item no 9 incorrecte.")));
    // Both settings outlive the test, while its folder goes with the fixture; later tests must not
    // log into it.
    StandardFolders::Reset();
    ResetDossierLog();
}

TEST_F(Flottants, FusionDeTextes)
{
    struct Cas
    {
        const char* texte;
        const char* fusion;
    };
    // The marker is recognised in either case and cut off with the spaces or dashes after it. Then
    // each field name is replaced wherever it occurs, without regard to case or accent: the "né"
    // of the second text matches "ne" just as "NE" does. "@IMPORT" is one letter short, so like a
    // text without a marker it gives an empty merge.
    const Cas cas[] = {
        {"@IMPORTE  Nom: NOM", "Dupont: Dupont"},
        {"@importe--n\xc3\xa9 le : NE", "1970 le : 1970"},
        {"@IMPORT", ""},
        {"Nom: NOM", ""},
    };
    TListeObjFlottants liste;
    for (const Cas& c : cas) {
        liste.Add(Nouveau<TFlottantTexte>());
        static_cast<TFlottantTexte*>(liste.GetItem(liste.Count() - 1))->SetTexte(QString::fromUtf8(c.texte));
    }
    liste.Add(Nouveau<TFlottantRectangle>());
    // Names and values are paired by position. The list also holds a rectangle, which has no text
    // and has to be passed over.
    liste.LoadFusionPanel({QStringLiteral("nom"), QStringLiteral("ne")},
                          {QStringLiteral("Dupont"), QStringLiteral("1970")});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cas[i].texte);
        EXPECT_EQ(QString::fromUtf8(cas[i].fusion),
                  static_cast<TFlottantTexte*>(liste.GetItem(i))->TexteFusion);
    }

    // Replaced text isn't searched again. Both letters of "aa" become "aa", giving four; a search
    // that restarted inside the result would not end.
    EXPECT_EQ(QStringLiteral("aaaa"),
              RemplaceSansCasseNiAccent(QStringLiteral("aa"), QStringLiteral("A"), QStringLiteral("aa")));
    EXPECT_EQ(QStringLiteral("x-y"), RemplaceSansCasseNiAccent(QStringLiteral("\u00e9t\u00e9-y"),
                                                               QStringLiteral("ETE"), QStringLiteral("x")));

    // Painting shows the merged text and gives the inner drawing its own back.
    auto* t = static_cast<TFlottantTexte*>(liste.GetItem(0));
    // The cast checks that the inner drawing is the recording class registered by the fixture, as
    // the next checks read its list of painted texts.
    auto* interne = dynamic_cast<TOMR_GTexte*>(t->DessinTexte());
    ASSERT_NE(nullptr, interne);
    TCanvasTrace cv;
    t->Paint(96, cv, 0, 0);
    EXPECT_EQ(QStringList{QStringLiteral("Dupont: Dupont")}, interne->Peints);
    EXPECT_EQ(QStringLiteral("@IMPORTE  Nom: NOM"), t->Texte());

    // The text drawing's record carries the inner one's.
    const QByteArray octets = EcritListe(liste);
    TListeObjFlottants relue;
    LitListe(relue, octets);
    ASSERT_EQ(5, relue.Count());
    EXPECT_EQ(QStringLiteral("@IMPORTE  Nom: NOM"), static_cast<TFlottantTexte*>(relue.GetItem(0))->Texte());
    EXPECT_TRUE(BytesEqual(octets, EcritListe(relue)));
}

TEST_F(Flottants, ImportDeLignesAnciennes)
{
    TPageEssai page;
    page.SetMargeHaut(1000);
    struct Cas
    {
        const char* ligne;
        TRect place;
        qint32 orientation;
    };
    // Coordinates convert as value * 10 + 1000, so 100 becomes 2000. A line too thin for its box
    // is widened about its middle: the upright one to 500 (1750 to 2250), the level one to 1000.
    // Angles depend on the direction drawn: rightwards is 180, downwards 270. For the slope of 100
    // over 200, 26.6 degrees rounds to 27, giving 207, 333, 153 or 27. The last case is 20 wide,
    // so it is widened around 2010 to 1760 and 2260.
    const Cas cas[] = {
        {"100,50,100,80,1,0,0,0", {1750, 1500, 2250, 1800}, 270},
        {"100,80,100,50,1,0,0,0", {1750, 1500, 2250, 1800}, 90},
        {"100,50,300,50,1,0,0,0", {2000, 1000, 4000, 2000}, 180},
        {"300,50,100,50,1,0,0,0", {2000, 1000, 4000, 2000}, 360},
        {"100,50,300,150,1,0,0,0", {2000, 1500, 4000, 2500}, 207},
        {"300,50,100,150,1,0,0,0", {2000, 1500, 4000, 2500}, 333},
        {"100,150,300,50,1,0,0,0", {2000, 1500, 4000, 2500}, 153},
        {"300,150,100,50,1,0,0,0", {2000, 1500, 4000, 2500}, 27},
        {"100,50,102,150,1,0,0,0", {1760, 1500, 2260, 2500}, 269},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        auto f = Nouveau<TFlottantFleche>(&page);
        auto* l = static_cast<TFlottantFleche*>(f.get());
        l->LoadLeOMR1(QString::fromLatin1(c.ligne), {});
        EXPECT_EQ(c.place, l->VraiPlace());
        EXPECT_EQ(c.orientation, l->Orientation());
        EXPECT_EQ(2, l->TypeFleche());
    }

    // A rectangle from a file of either format: thickness and colours too.
    const QString chemin =
        Fichier(QStringLiteral("ancien.ini"),
                "[Gr3]\r\nO=10,20,30,40,4,0,0,0\r\n[Graph3]\r\nObjet=10,20,30,40,2,0,0,0\r\n");
    TIniFile ini(chemin);
    // Version 1 reads section Gr3 and key O, version 0 reads Graph3 and Objet. The rectangle is
    // the same in both, so the fifth value, 4 or 2, shows which was read.
    for (qint32 version : {1, 0}) {
        auto r = Nouveau<TFlottantRectangle>(&page);
        r->LoadFromOMR1(3, ini, version, {});
        EXPECT_EQ((TRect{1100, 1200, 1300, 1400}), r->VraiPlace());
        EXPECT_EQ(version != 0 ? 4 : 2, static_cast<TFlottantRectangle*>(r.get())->EpaisseurContour());
    }
}

TEST_F(Flottants, PeintureSurPageRetourneeEtModesDImpression)
{
    TPageEssai page;
    // Turned upside down, the rectangle is measured from the opposite edges. The figures fit a
    // page of 21000 by 29700: left is (21000 - 2000) * 600 / 2540 = 4488 and top (29700 - 1500) *
    // 600 / 2540 = 6661. Right and bottom come to 4724 and 6780, plus 2 pixels for the pen.
    page.rotation = 2;
    auto f = Nouveau<TFlottantRectangle>(&page);
    auto* r = static_cast<TFlottantRectangle*>(f.get());
    r->FPlace = TRect{1000, 1000, 2000, 1500};
    r->SetCouleurContour(kRougeLecteur);
    {
        TCanvasTrace cv;
        r->Paint(600, cv, 0, 0);
        ASSERT_EQ(1, cv.Traces.size());
        EXPECT_EQ((TRect{4488, 6661, 4726, 6782}), cv.Traces[0].R);
        EXPECT_EQ(TPenStyle::psSolid, cv.Traces[0].Pen.Style);
        EXPECT_EQ(2, cv.Traces[0].Pen.Width);
    }
    struct Cas
    {
        TModeImpression mode;
        TPenStyle contour;
        TBrushStyle fond;
    };
    // A red contour over a white fill.
    const Cas cas[] = {
        {TModeImpression::tmiNormal, TPenStyle::psSolid, TBrushStyle::bsSolid},
        {TModeImpression::tmiSansRouge, TPenStyle::psClear, TBrushStyle::bsSolid},
        {TModeImpression::tmiRougeSeulement, TPenStyle::psSolid, TBrushStyle::bsClear},
    };
    // The mode filters pen and brush separately, and the shape is still sent once with the
    // filtered part cleared. At 96 dots per inch, 1000 is 38 pixels, 1500 is 57 and 2000 is 76;
    // with the offsets 10 and 20 that gives 48, 58, 86, 77 in all three modes.
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.mode));
        page.Mode = c.mode;
        page.rotation = 0;
        TCanvasTrace cv;
        r->Paint(96, cv, 10, 20);
        ASSERT_EQ(1, cv.Traces.size());
        EXPECT_EQ((TRect{48, 58, 86, 77}), cv.Traces[0].R);
        EXPECT_EQ(c.contour, cv.Traces[0].Pen.Style);
        EXPECT_EQ(c.fond, cv.Traces[0].Brush.Style);
    }

    // The ellipse draws the shape only once, without the pen's extension; a
    // red line disappears without red.
    page.Mode = TModeImpression::tmiSansRouge;
    auto e = Nouveau<TFlottantCercle>(&page);
    TCanvasTrace cve;
    // At 254 dots per inch a pixel is ten units, so the default size of 1000 is 100 pixels.
    e->Paint(254, cve, 0, 0);
    ASSERT_EQ(1, cve.Traces.size());
    EXPECT_EQ(QStringLiteral("Ellipse"), cve.Traces[0].Quoi);
    EXPECT_EQ((TRect{0, 0, 100, 100}), cve.Traces[0].R);
    auto l = Nouveau<TFlottantLigne>(&page);
    static_cast<TFlottantLigne*>(l.get())->SetCouleur(kRougeLecteur);
    TCanvasTrace cvl;
    l->Paint(254, cvl, 0, 0);
    ASSERT_EQ(1, cvl.Traces.size());
    EXPECT_EQ(TPenStyle::psClear, cvl.Traces[0].Pen.Style);

    // An arrow: the shaft, then a head 3 mm long in the same filtered pen
    // and brush.
    auto fl = Nouveau<TFlottantFleche>(&page);
    auto* fleche = static_cast<TFlottantFleche*>(fl.get());
    fleche->SetCouleur(kRougeLecteur);
    fleche->SetTypeFleche(2);
    TCanvasTrace cvf;
    fleche->Paint(254, cvf, 0, 0);
    ASSERT_EQ(2, cvf.Traces.size());
    EXPECT_EQ(QStringLiteral("Tete"), cvf.Traces[1].Quoi);
    // The tip is at the middle of the right edge of the 100 by 100 box, because the default angle
    // of 180 points right.
    EXPECT_EQ(QPoint(100, 50), QPoint(cvf.Traces[1].R.Left, cvf.Traces[1].R.Top));
    EXPECT_EQ(TPenStyle::psClear, cvf.Traces[1].Pen.Style);
    EXPECT_EQ(TBrushStyle::bsClear, cvf.Traces[1].Brush.Style);

    // Nothing at all without a canvas.
    TMarlCanvas rien(nullptr);
    r->Paint(600, rien, 0, 0);
    l->Paint(600, rien, 0, 0);
}

TEST_F(Flottants, Images)
{
    TPageEssai page;
    auto f = Nouveau<TFlottantImage>(&page);
    auto* i = static_cast<TFlottantImage*>(f.get());
    i->SetNomFichier(Png(QStringLiteral("a.png"), 600, 300));
    EXPECT_EQ(15875, i->LargeurOrigine());
    // 300 pixels are 7937.5 units, rounded up.
    EXPECT_EQ(7938, i->HauteurOrigine());
    qint32 L = 0, H = 0;
    i->GetTailleImageInitMM(L, H);
    EXPECT_EQ(15875, L);
    EXPECT_EQ(7938, H);
    i->RetourTailleOrig();
    EXPECT_EQ(15875, i->Width());
    // 1600 pixels are 42333 units. One halving gives 21166, still above 21000, so a second gives
    // 10583. The height is divided by the same 4: 2646 becomes 661.
    i->SetNomFichier(Png(QStringLiteral("large.png"), 1600, 100));
    i->RetourTailleOrig();
    EXPECT_EQ(42333 / 2 / 2 + 1, i->Width() + 1); // halved until within 21000
    EXPECT_EQ(2646 / 4, i->Height());

    // Not stretched: right-aligned ends at the right edge, centred within a
    // pixel.
    i->FPlace = TRect{0, 0, 2540, 2540};
    i->SetStretch(false);
    i->SetAlignment(TOMRAlignH::taRightJustify);
    TCanvasTrace cv;
    i->Paint(100, cv, 0, 0);
    ASSERT_EQ(1, cv.Traces.size());
    EXPECT_EQ((TRect{0, 0, 100, 6}), cv.Traces[0].R);
    i->SetNomFichier(Png(QStringLiteral("b.png"), 50, 100));
    i->SetAlignment(TOMRAlignH::taCenter);
    TCanvasTrace cvc;
    i->Paint(100, cvc, 0, 0);
    ASSERT_EQ(1, cvc.Traces.size());
    EXPECT_EQ((TRect{25, 0, 75, 100}), cvc.Traces[0].R);

    // Stretched, the picture fills the rectangle; on the printer it goes
    // straight to the printer's canvas.
    i->SetStretch(true);
    // 10 by 20 pixels at this resolution, shifted by the origin 3, 4 passed to Paint.
    i->FPlace = TRect{0, 0, 254, 508};
    TCanvasTrace cve;
    i->Paint(100, cve, 3, 4);
    ASSERT_EQ(1, cve.Traces.size());
    EXPECT_EQ((TRect{3, 4, 13, 24}), cve.Traces[0].R);
    TCanvasTrace imprimante;
    // Painting compares its canvas with the one this function returns. On a match it skips Draw,
    // so no trace is taken and the picture appears directly in the image behind the canvas.
    SetCanvasImprimanteCourante([&imprimante] { return imprimante.Canvas(); });
    i->Paint(100, imprimante, 0, 0);
    // The function refers to a local canvas and must be withdrawn before that canvas is destroyed.
    SetCanvasImprimanteCourante(nullptr);
    EXPECT_TRUE(imprimante.Traces.isEmpty());
    EXPECT_EQ(QColor(Qt::blue).rgb(), imprimante.Image().pixel(5, 5));

    // A file that gives no picture: by hand an error, the picture kept.
    const QString casse = Fichier(QStringLiteral("casse.png"), "pas une image");
    try {
        i->SetNomFichier(casse);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(QStringLiteral("Impossible de charger l'image."), e.Message());
    }
    // 50 is the width of b.png, so the failed load replaced nothing.
    EXPECT_EQ(50, i->ImageWidth());

    // While loading the list, the name is kept, the drawing stays empty and
    // the next drawing is read.
    const QString bonne = Png(QStringLiteral("devient_casse.png"), 10, 10);
    TListeObjFlottants liste;
    liste.Add(Nouveau<TFlottantImage>());
    liste.Add(Nouveau<TFlottantLigne>());
    // The name must be set while the file is still a valid picture, since setting a broken one
    // throws. The file is spoiled after the list has been written.
    static_cast<TFlottantImage*>(liste.GetItem(0))->SetNomFichier(bonne);
    const QByteArray octets = EcritListe(liste);
    Fichier(QStringLiteral("devient_casse.png"), "abime");
    TListeObjFlottants relue;
    ASSERT_NO_THROW(LitListe(relue, octets));
    ASSERT_EQ(2, relue.Count());
    auto* lue = static_cast<TFlottantImage*>(relue.GetItem(0));
    EXPECT_EQ(bonne, lue->NomFichier());
    EXPECT_TRUE(lue->FichierImage().LaImage().isNull());
    EXPECT_EQ(QStringLiteral("TFlottantLigne"), relue.GetItem(1)->ClassName());
    TCanvasTrace rien;
    lue->Paint(100, rien, 0, 0);
    EXPECT_TRUE(rien.Traces.isEmpty());
}

TEST_F(Flottants, UneSeulePropriete)
{
    // The page and the tied drawing refer to the floating drawings; the list
    // owns them. Destroying the drawing leaves them listed and on the page.
    TListeObjFlottants liste;
    liste.Add(Nouveau<TFlottantRectangle>());
    TCustomObjetFlottant* f = liste.GetItem(0);
    {
        TPageEssai page;
        auto d = CreeOMR<TOMR_GCustom>(nullptr);
        f->LierAvecDessin(d.get());
        // The page takes over the drawing and takes in the floating one tied to it, hence two
        // children. The floating drawing stands first, so index 1 is the drawing to destroy.
        page.AjouteEnfant(d.release());
        ASSERT_EQ(2, page.EnfantCount());
        page.DetruitEnfant(page.IndexOf(page.GetEnfant(1)));
        EXPECT_EQ(nullptr, f->DessinLie);
        EXPECT_EQ(1, liste.Count());
        EXPECT_EQ(1, page.EnfantCount());
        EXPECT_EQ(&page, f->Parent());
        liste.Add(Nouveau<TFlottantLigne>(&page));
        page.AjouteEnfant(liste.GetItem(1));
        // Clearing the list takes its drawings off the page first.
        liste.Clear();
        EXPECT_EQ(0, page.EnfantCount());
        liste.Add(Nouveau<TFlottantLigne>());
        page.AjouteEnfant(liste.GetItem(0));
    }
    // The page went first: its floating drawing no longer points at it.
    EXPECT_EQ(nullptr, liste.GetItem(0)->Parent());
}
// The local pointers own these drawings, so they have to be taken off the page again with
// DeleteCetEnfant, which removes without freeing.
TEST(TCustomObjetFlottant, SurLaPage)
{
    TCustomPage p(QDir::tempPath());
    auto d = CreeOMR<TOMR_GCustom>(nullptr);
    auto f1 = CreeOMR<TCustomObjetFlottant>(nullptr);
    auto f2 = CreeOMR<TCustomObjetFlottant>(nullptr);
    d->FPlace = TRect{0, 0, 1000, 1000};
    f1->FPlace = TRect{100, 100, 200, 200};
    f2->FPlace = TRect{100, 100, 200, 200};
    f1->LierAvecDessin(d.get());
    f2->LierAvecDessin(d.get());
    p.AjouteEnfant(d.get());
    // Adding the drawing brings its two floating ones along, placed before it in the order of
    // their ties.
    ASSERT_EQ(3, p.EnfantCount());
    EXPECT_EQ(f1.get(), p.GetEnfant(0));
    EXPECT_EQ(f2.get(), p.GetEnfant(1));

    auto libre = CreeOMR<TCustomObjetFlottant>(nullptr);
    libre->FPlace = TRect{5000, 5000, 5100, 5100};
    p.AjouteEnfant(libre.get());
    // Free floating drawings are numbered from 0 as they arrive; the two tied ones already on the
    // page don't count.
    EXPECT_EQ(0, libre->TabOrderFlott());
    auto second = CreeOMR<TCustomObjetFlottant>(nullptr);
    p.AjouteEnfant(second.get());
    EXPECT_EQ(1, second->TabOrderFlott());

    // Floating drawings never occupy a place.
    EXPECT_EQ(nullptr, p.EmplacementLibre(TRect{5000, 5000, 5050, 5050}, nullptr));
    // The tied drawings cover this spot as well, yet the drawing beneath is the one found. With
    // that drawing excepted, the spot counts as empty.
    EXPECT_EQ(d.get(), p.EmplacementLibre(TRect{150, 150, 160, 160}, nullptr));
    EXPECT_TRUE(p.IsEmpty(TRect{150, 150, 160, 160}, d.get()));

    // Takes the two tied drawings off too: five children become two.
    p.DeleteCetEnfant(d.get());
    EXPECT_EQ(2, p.EnfantCount());
    EXPECT_EQ(nullptr, f1->Parent());
    // The page frees what it owns when it goes: the floating drawings are
    // the list's, so they survive it.
    p.DeleteCetEnfant(libre.get());
    p.DeleteCetEnfant(second.get());
}

namespace {

// Counts its destructions, to see who frees floating drawings.
class TFlottantCompte : public TFlottantRectangle
{
public:
    DECLARE_CLASS_NAME(TFlottantCompte, TFlottantRectangle)
    ~TFlottantCompte() override { ++Detruits; }
    static inline int Detruits = 0;
};

} // namespace

// Covers the other kind of ownership: drawings a page creates while reading itself belong to that
// page, as no list holds them. The class that counts its destructions shows that each reading's
// drawing is freed once.
TEST_F(Flottants, UnePageRelueLibereSesFlottants)
{
    RegisterOMR<TFlottantCompte>();
    TPageEssai source;
    auto q = CreeOMR<TOMR_GCustom>(nullptr);
    auto f = Nouveau<TFlottantCompte>();
    f->LierAvecDessin(q.get());
    source.AjouteEnfant(q.get());
    TMemoryStream s;
    source.Sauvegarde(s);
    source.DeleteCetEnfant(q.get());
    f.reset();
    // Freeing the original just above has already counted one destruction; the count must start
    // from zero here.
    TFlottantCompte::Detruits = 0;
    {
        TPageEssai relue;
        // Writing left the position at the end of the stream, so it must go back before reading.
        s.SetPosition(0);
        relue.Restore(s);
        ASSERT_EQ(2, relue.EnfantCount());
        EXPECT_EQ(QStringLiteral("TFlottantCompte"), relue.GetEnfant(0)->ClassName());
        TMemoryStream encore;
        relue.Sauvegarde(encore);
        EXPECT_TRUE(BytesEqual(s.Data(), encore.Data()));
        relue.ClearEnfant();
        EXPECT_EQ(1, TFlottantCompte::Detruits);
        encore.SetPosition(0);
        // Reads into the same page after it was emptied. This second drawing is freed by the
        // page's own end, which makes the total 2 after the block.
        relue.Restore(encore);
    }
    EXPECT_EQ(2, TFlottantCompte::Detruits);
}

TEST_F(Flottants, TexteEnSuiteDeSonDessinInterne)
{
    TPageEssai page;
    auto f = Nouveau<TFlottantTexte>(&page);
    auto* t = static_cast<TFlottantTexte*>(f.get());
    // The text drawing owns an inner drawing that holds text, alignment and rotation. Place and
    // parent exist on both, so each change to the outer one must be passed on.
    TCustomOMR* interne = t->DessinTexte();
    EXPECT_EQ(t, interne->Pere);
    EXPECT_EQ(&page, interne->Parent());
    EXPECT_EQ(TBrushStyle::bsClear, t->MotifFond());
    EXPECT_EQ(TColor(0xFFFFFF), t->CouleurContour());
    t->SetWidth(3000);
    t->SetHeight(800);
    t->SetGauche(500);
    t->SetHaut(700);
    EXPECT_EQ((TRect{500, 700, 3500, 1500}), interne->VraiPlace());
    EXPECT_EQ(interne->VraiPlace(), t->VraiPlace());
    t->SetAlignH(TOMRAlignH::taCenter);
    t->SetRot(90);
    EXPECT_EQ(TOMRAlignH::taCenter, interne->AlignH());
    EXPECT_EQ(90, t->Rot());
    t->SetParent(nullptr);
    EXPECT_EQ(nullptr, interne->Parent());

    // A copy takes the inner drawing, the colours and the tie.
    auto q = CreeOMR<TOMR_GCustom>(nullptr);
    t->SetTexte(QStringLiteral("Bonjour"));
    t->SetCouleurFond(0x00FF00);
    t->LierAvecDessin(q.get());
    auto copie = Nouveau<TFlottantTexte>();
    // The copy registers its own tie with the same drawing, so that drawing now lists two floating
    // ones.
    copie->CopySource(*t);
    auto* c = static_cast<TFlottantTexte*>(copie.get());
    EXPECT_EQ(QStringLiteral("Bonjour"), c->Texte());
    EXPECT_EQ(TColor(0x00FF00), c->CouleurFond());
    EXPECT_EQ(q.get(), c->DessinLie);
    EXPECT_EQ(2, q->FlottantsLies.size());

    // The older format: font line, quoted lines, turned text, 150 more.
    page.SetMargeHaut(1000);
    const QString chemin =
        Fichier(QStringLiteral("texte.ini"), "[Gr2]\r\nO=0,0,100,30,1,0,0,0\r\nSt=1\r\nOri=900\r\nNb=2\r\n"
                                             "O0=\"Premi\xe8re\"\r\nO1=seconde\r\n");
    TIniFile ini(chemin);
    auto a = Nouveau<TFlottantTexte>(&page);
    auto* ancien = static_cast<TFlottantTexte*>(a.get());
    // The angle is stored in tenths, 900 for 90. Quotes around a line are optional and the two
    // lines are joined with a line break. The byte E8 must be read as Latin-1. The height is 30 *
    // 10, plus the extra 150.
    ancien->LoadFromOMR1(2, ini, 1, {QString(), QStringLiteral("2,0,Arial,10,0,0,0,0,1,0,0,5")});
    EXPECT_EQ(QStringLiteral("Premi\u00e8re\r\nseconde"), ancien->Texte());
    EXPECT_EQ(90, ancien->Rot());
    EXPECT_EQ(TOMRAlignH::taRightJustify, ancien->AlignH());
    EXPECT_EQ(TAlignV::taBottom, ancien->AlignV());
    EXPECT_TRUE(ancien->Bloque());
    EXPECT_TRUE(ancien->Visible());
    EXPECT_EQ(300 + 150, ancien->Height());
}

TEST_F(Flottants, ApparenceCommune)
{
    struct Cas
    {
        const char* nom;
        std::unique_ptr<TCustomObjetFlottant> f;
        TColor ligne, fond;
        qint32 epaisseur;
    };
    // The same three setters are called on each drawing, and the table says what must stick. The
    // line has no background, so it reports 0; the picture ignores all three and reports 0, 0 and
    // 1.
    Cas cas[] = {
        {"rectangle", Nouveau<TFlottantRectangle>(), 0x12, 0x34, 5},
        {"cercle", Nouveau<TFlottantCercle>(), 0x12, 0x34, 5},
        {"ligne", Nouveau<TFlottantLigne>(), 0x12, 0, 5},
        {"texte", Nouveau<TFlottantTexte>(), 0x12, 0x34, 5},
        {"image", Nouveau<TFlottantImage>(), 0, 0, 1},
    };
    // Taken by reference, since a case owns its drawing and can't be copied.
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.f->SetCstmCouleurLigne(0x12);
        c.f->SetCstmCouleurArrPlan(0x34);
        c.f->SetCstmEpaisseurLigne(5);
        EXPECT_EQ(c.ligne, c.f->GetCstmCouleurLigne());
        EXPECT_EQ(c.fond, c.f->GetCstmCouleurArrPlan());
        EXPECT_EQ(c.epaisseur, c.f->GetCstmEpaisseurLigne());
    }
    auto* l = static_cast<TFlottantLigne*>(cas[2].f.get());
    EXPECT_EQ(TColor(0x12), l->Couleur());
    // A new 0 or 90 makes the line 500 high or wide.
    l->SetOrientation(0);
    EXPECT_EQ(500, l->Height());
    l->SetOrientation(90);
    EXPECT_EQ(500, l->Width());
}

// The document's floating list can outlive the page its drawings name:
// emptying it then must not reach the freed page.
TEST_F(Flottants, LaListeSurvitALaPageQuElleNomme)
{
    TListeObjFlottants liste;
    const TCustomPage* adresse = nullptr;
    {
        TCustomPage page;
        adresse = &page;
        EXPECT_TRUE(TCustomPage::EstVivante(&page));
        liste.Add(CreeOMR<TFlottantRectangle>(&page));
        ASSERT_EQ(liste.GetItem(0)->Parent(), &page);
    }
    // The page is gone, and only its address is used to ask. The list relies on such a question
    // before it follows a parent pointer.
    EXPECT_FALSE(TCustomPage::EstVivante(adresse));
    EXPECT_FALSE(TCustomPage::EstVivante(nullptr));
    liste.Clear();
    EXPECT_EQ(liste.Count(), 0);
}
