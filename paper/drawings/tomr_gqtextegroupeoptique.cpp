/*
 * Lays out a grid of mark boxes for a text answer, with one box per letter for each character, and
 * describes it to the reader. Init reads the settings from strings, then ConstruitFils makes the
 * children: first the boxes, character by character, then the letter texts. Default marking,
 * reader lines, exported positions and answer codes all rely on the order of the TOMR_GRectAUR
 * children, where a box's rank is character times alphabet length plus letter rank. That holds
 * while Lettres() returns the alphabet the grid was built with, so changing the range, flag or
 * character count calls for a rebuild.
 */
#include "paper/drawings/tomr_gqtextegroupeoptique.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "survey/questions/tdvtexte.h"

namespace {

// Digits come before capitals here as they do in Unicode, so comparing two signs gives the same
// order as comparing their ranks; DecodePlage depends on it.
const QString kAlphabetLong = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLettres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

} // namespace

// The outputs count only when the result is true: a failed call may already have changed them. The
// size comes from ranks in kAlphabetLong, so a range can run from digits into letters: "8-B" has
// ranks 8 and 11 and gives n = 4, for 8, 9, A and B.
bool TOMR_GQTexteGroupeOptique::DecodePlage(const QString& Plage, QChar& Premier, QChar& Dernier, qint32& n)
{
    if (Plage.size() == 1) {
        Premier = Dernier = Plage.at(0).toUpper();
        n = 1;
        return kAlphabetLong.contains(Premier);
    }
    if (Plage.size() != 3)
        return false;
    Premier = Plage.at(0).toUpper();
    Dernier = Plage.at(2).toUpper();
    if (!kAlphabetLong.contains(Premier) || !kAlphabetLong.contains(Dernier))
        return false;
    // For "F-C" the ends are exchanged and the count is 15 - 12 + 1 = 4; left as typed it would be
    // -2.
    if (Dernier < Premier)
        std::swap(Premier, Dernier);
    n = qint32(kAlphabetLong.indexOf(Dernier) - kAlphabetLong.indexOf(Premier) + 1);
    return true;
}

// A valid range wins over AlphaNum. The length of the result is the number of boxes per character:
// 26, 36, or the size of the range.
QString TOMR_GQTexteGroupeOptique::Lettres() const
{
    QChar premier, dernier;
    qint32 n = 0;
    if (DecodePlage(Plage, premier, dernier, n))
        return kAlphabetLong.mid(kAlphabetLong.indexOf(premier), n);
    return AlphaNum ? kAlphabetLong : kLettres;
}

void TOMR_GQTexteGroupeOptique::Init(TCustomPage* Page, const QStringList& Chaines)
{
    // FInitFinie stays false until the children and the rectangle are in place. The floating
    // drawings' positions are saved before the base init and put back once the grid has been
    // rebuilt.
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GAFils::Init(Page, Chaines);
    const QStringList& C = Chaines;
    RubPol1 = ChaineOuDefaut(C, 0, QStringLiteral("Arial"));
    RubPol2 = ChaineOuDefaut(C, 1, QStringLiteral("8"));
    RubPol3 = ChaineOuDefaut(C, 2, QStringLiteral("0"));
    RubPol4 = ChaineOuDefaut(C, 3, QStringLiteral("0"));
    NbCara = EntierExige(C, 4, 1);
    AlphaNum = DrapeauOuDefaut(C, 5, false);
    Largeur = EntierExige(C, 6, 0);
    Defaut = ChaineOuDefaut(C, 7, QString());
    LegendInRectAUR = DrapeauOuDefaut(C, 8, false);
    Plage = ChaineOuDefaut(C, 9, QString());
    ForcerLargeur = false;
    ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
}

void TOMR_GQTexteGroupeOptique::ConstruitFils()
{
    TCustomPage* page = FParent;
    if (page == nullptr)
        return;
    const QString L = Lettres();
    const qint32 n = qint32(L.size());
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    const bool ancien = page->LoadingFromOMR1();
    QList<TOMR_GRectAUR*> cases;
    // Box i belongs to character i / n and letter i % n. MarqueDefaut, DonneAUR1 and GetListeRep
    // count boxes in this order, so it must not change.
    for (qint32 i = 0; i < NbCara * n; ++i) {
        auto b = CreeOMR<TOMR_GRectAUR>(page, {});
        cases.append(b.get());
        AddFils(b.release());
    }
    const qint32 gauche0 = GauchePDGToGaucheAUR(MargeGauchePage(page));
    qint32 haut = HautPDGToHautAUR(page->MargeHaut());
    // A row holds the whole alphabet: a character that wrapped would take
    // reader rows that its program line does not name.
    const qint32 largeur = Largeur != 0 ? qMax(Largeur, n * incX)
                                        : page->TailleHorizontalReel() - MargeDroitePage(page) - gauche0;
    const qint32 limite = gauche0 + largeur;
    const QString taille = QString::number(RubPol2.toInt() - 2);
    const qint32 detourage = page->FDetourageAUR;
    // The letters stand just above their box: a picture box, taller than a
    // row, would reach down over the letters of the next row, which then
    // leaves rows free between.
    qint32 pas = incY;
    if (!ancien && !LegendInRectAUR && !cases.isEmpty() &&
        cases.first()->FormeCoche() == TFormeCoches::fcImage && incY > 0) {
        // This text only serves to measure a letter's height in the legend font. It is not handed
        // to AddFils, so it is destroyed at the end of the block.
        auto t = CreeOMR<TOMR_GTexte>(page, {QStringLiteral("W"), QStringLiteral("0"), RubPol1, taille,
                                             RubPol3, RubPol4, QStringLiteral("0")});
        t->SetWidth(incX);
        // Both distances are taken from the top of a row: basCase is where the picture box ends,
        // and detourage minus the letter's height is where a letter begins. The step must cover
        // their difference plus a gap of 50.
        const qint32 basCase = qMax(0, (incY - page->HeightRectAUR()) / 2) + cases.first()->Height();
        const qint32 besoin = basCase - (detourage - t->Height()) + 50;
        // Rounds up to whole rows: with incY 400 and besoin 900, (900 + 399) / 400 is 3 and the
        // step becomes 1200.
        pas = qMax(incY, (besoin + incY - 1) / incY * incY);
    }
    qsizetype k = 0;
    for (qint32 c = 0; c < NbCara; ++c) {
        qint32 x = gauche0;
        for (qint32 l = 0; l < n; ++l) {
            TOMR_GRectAUR* b = cases.at(k++);
            // A box ending exactly on the limit stays on its row; one that would pass it restarts
            // at the left edge, one step lower.
            if (limite < x + b->Width()) {
                haut += pas;
                x = gauche0;
            }
            b->SetGauche(x);
            b->SetHaut(haut);
            x += incX;
        }
        haut += pas;
    }
    k = 0;
    for (qint32 c = 0; c < NbCara; ++c)
        for (qint32 l = 0; l < n; ++l) {
            // The walk is the same as in the placing loop, so letter l of character c meets box c
            // * n + l.
            TOMR_GRectAUR* b = cases.at(k++);
            auto t = CreeOMR<TOMR_GTexte>(page, {QString(L.at(l)), QStringLiteral("0"), RubPol1, taille,
                                                 RubPol3, RubPol4, QStringLiteral("0")});
            t->SetWidth(incX);
            t->FWantToBeInCalculRect = false;
            t->SetAlignH(TOMRAlignH::taCenter);
            if (ancien) {
                t->SetGauche(b->Gauche());
                // Whatever the letter's height, its bottom edge falls detourage below the top of
                // the box.
                t->SetHaut(b->Haut() + detourage - t->Height());
                t->SetAlignV(TAlignV::taBottom);
                t->DecalageX = detourage;
            } else {
                t->DecalageX = detourage;
                t->SetGauche(b->Gauche());
                if (LegendInRectAUR) {
                    t->SetHaut(b->Haut());
                    t->SetAlignV(TAlignV::taMiddle);
                    t->Police.SetColor(kRougeLecteur);
                } else {
                    t->SetHaut(b->Haut() + detourage - t->Height());
                    t->SetAlignV(TAlignV::taBottom);
                }
            }
            AddFils(t.release());
        }
    // Comes last because MarqueDefaut looks for the boxes among the children.
    MarqueDefaut();
}

// The boxes are emptied before the default is examined, so an empty default, or one starting with
// '@', leaves a blank grid. Otherwise character p with letter rank k fills box p * n + k: with A
// to Z, "BC" fills boxes 1 and 28. Characters beyond NbCara are ignored.
void TOMR_GQTexteGroupeOptique::MarqueDefaut()
{
    QList<TOMR_GRectAUR*> cases;
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f)) {
            b->Plein = false;
            cases.append(b);
        }
    if (Defaut.isEmpty() || Defaut.startsWith(QLatin1Char('@')))
        return;
    const QString L = Lettres();
    const qint32 n = qint32(L.size());
    for (qint32 p = 0; p < NbCara && p < Defaut.size(); ++p) {
        const qsizetype k = L.indexOf(Defaut.at(p).toUpper());
        // A sign outside the alphabet gives k = -1, and p * n - 1 would be the last box of the
        // previous character; hence the test on k below.
        const qsizetype i = p * n + k;
        if (k >= 0 && i < cases.size())
            cases.at(i)->Plein = true;
    }
}

void TOMR_GQTexteGroupeOptique::SetAlignH(TOMRAlignH)
{
    TOMR_GAFils::SetAlignH(TOMRAlignH::taCenter);
}

void TOMR_GQTexteGroupeOptique::SetAlignV(TAlignV)
{
    TOMR_GAFils::SetAlignV(TAlignV::taBottom);
}

void TOMR_GQTexteGroupeOptique::Sauvegarde(TStream& S)
{
    TOMR_GAFils::Sauvegarde(S);
    StreamWriteInt32(S, Largeur);
}

void TOMR_GQTexteGroupeOptique::Chargement(TStream& S)
{
    TOMR_GAFils::Chargement(S);
    // The width follows the base's data, in the order Sauvegarde writes it. A stream that ends
    // before it leaves Largeur unchanged.
    if (S.Remaining() >= 4)
        Largeur = StreamReadInt32(S);
}

// Copies the settings when the parent is a TOMR_GQTexte and otherwise keeps the present ones.
// Largeur is not among them, and the existing boxes are not rebuilt here.
void TOMR_GQTexteGroupeOptique::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GAFils::RecupPropFromPereOuObjSaisie(Sender);
    const auto* q = dynamic_cast<const TOMR_GQTexte*>(Pere);
    if (q == nullptr)
        return;
    RubPol1 = q->RubPol1;
    RubPol2 = q->RubPol2;
    RubPol3 = q->RubPol3;
    RubPol4 = q->RubPol4;
    NbCara = q->NbCaracteres;
    AlphaNum = q->AlphaNum;
    Defaut = q->DefaultTexte;
    LegendInRectAUR = q->LegendInRectAUR;
    Plage = q->Plage;
}

QString TOMR_GQTexteGroupeOptique::DonneAUR1()
{
    QChar premier, dernier;
    qint32 n = 0;
    QString R = Plage;
    // Without a valid range, the text names the same alphabet that Lettres() falls back to.
    if (!DecodePlage(Plage, premier, dernier, n))
        R = AlphaNum ? QStringLiteral("0-Z") : QStringLiteral("A-Z");
    // The first box of each character: rows of picture boxes stand apart.
    const qint32 parCaractere = qint32(Lettres().size());
    QList<QPoint> places;
    qint32 k = 0;
    for (const TCustomOMR* f : std::as_const(FFils))
        if (const auto* b = dynamic_cast<const TOMR_GRectAUR*>(f))
            if (parCaractere > 0 && k++ % parCaractere == 0)
                places.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
    // The characters the sheet prints are the ones read: a count set on the
    // question since would read some of them as nothing, or read fields
    // where nothing is printed.
    if (const auto* texte = dynamic_cast<const TDVTexte*>(Pere != nullptr ? Pere->ObjSaisie() : nullptr);
        texte != nullptr && !places.isEmpty() && texte->NbCaracteres() != places.size())
        throw Exception(QStringLiteral("La question %1 a changé depuis sa mise en page : elle prend "
                                       "maintenant %2 caractère(s), sa mise en page en imprime %3. "
                                       "Refaites la mise en page.")
                            .arg(NomQuestionMessage(this))
                            .arg(texte->NbCaracteres())
                            .arg(places.size()));
    if (places.isEmpty())
        return QString();
    return LignesAURTexteOptique(places, R, qint32(places.size()));
}

// A value of -1 means that dimension is not being changed. When a width is given it alone decides
// the result and the height is ignored. A blocked drawing takes the new size as it is, without a
// rebuild.
bool TOMR_GQTexteGroupeOptique::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    if (NewWidth != -1) {
        if (FBloque) {
            SetWidth(NewWidth);
            return true;
        }
        if (NewWidth == Width() || NewWidth < qint32(Lettres().size()) * IncXPage(FParent))
            return false;
        Largeur = NewWidth;
        // ForcerLargeur is held on for the rebuild only, then gets its former value back.
        const bool forcer = ForcerLargeur;
        ForcerLargeur = true;
        ReinitV2();
        ForcerLargeur = forcer;
        return true;
    }
    if (FBloque && NewHeight != -1) {
        SetHeight(NewHeight);
        return true;
    }
    return false;
}

// Writes a marker, the alphabet, one "x,y" entry per box in grid order and an end marker, so that
// boxes can be matched to letters by counting.
void TOMR_GQTexteGroupeOptique::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere,
                                         qint32 PlusX, qint32 PlusY, bool Paysage)
{
    tslSCA.append(QStringLiteral("@ALPHA"));
    tslSCA.append(Lettres());
    for (const TCustomOMR* f : std::as_const(FFils)) {
        const auto* b = dynamic_cast<const TOMR_GRectAUR*>(f);
        if (b == nullptr)
            continue;
        qint32 x = ArrondiPair(b->Gauche() / 10.0) + PlusX - GaucheRepere;
        qint32 y = ArrondiPair(b->Haut() / 10.0) + PlusY - HautRepere;
        if (Paysage)
            PivotePaysageSCA(x, y, PlusY, PlusX, GaucheRepere, HautRepere);
        tslSCA.append(QString::number(x) + QLatin1Char(',') + QString::number(y));
    }
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GQTexteGroupeOptique::GetListeRep(TListRepDecodeScan& ListeRep)
{
    TOMR_GAFils::GetListeRep(ListeRep);
    const QString L = Lettres();
    QList<const TOMR_GRectAUR*> cases;
    for (const TCustomOMR* f : std::as_const(FFils))
        if (const auto* b = dynamic_cast<const TOMR_GRectAUR*>(f))
            cases.append(b);
    qsizetype i = 0;
    for (qint32 j = 0; j < NbCara; ++j)
        for (qsizetype k = 0; k < L.size() && i < cases.size(); ++k, ++i) {
            // The code is as long as the answer, with the box's letter at its character's place
            // and '?' elsewhere: B as the second of three characters gives "?B?".
            QString code(NbCara, QLatin1Char('?'));
            code[j] = L.at(k);
            ListeRep.Add(code, cases.at(i)->VraiPlace());
        }
}

void TOMR_GQTexteGroupeOptique::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GAFils::MajValeurDefaut(NewValue);
    Defaut = NewValue;
    // The new default is shown by refilling the existing boxes; the grid itself is not rebuilt.
    MarqueDefaut();
}

void TOMR_GQTexteGroupeOptique::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                             const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
    for (TCustomOMR* f : FFils)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
            LegendeOMR1(*t);
}
