/*
 * Keeps a multi-column section of a page as a start marker and the end markers tied to it. The
 * start holds the list of its ends and saves them inside its own record, while each end points
 * back to its start; AjouteFin sets up both directions and the destructors undo them. The start
 * also computes the column geometry from the page margins in whole reader steps. Neighbouring
 * sections are not stored but found by sorting the starts of the linked pages at each call.
 */
#include "paper/drawings/tomr_gsection2.h"

#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/sectioncolonnes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tstream.h"

#include <algorithm>

namespace {

// True only while the drawing's page still lists it; a parent pointer alone is not enough.
bool SurSaPage(const TCustomOMR* Dessin)
{
    return Dessin->Parent() != nullptr && Dessin->Parent()->IndexOf(Dessin) >= 0;
}

// A record takes at least its name's length byte and its body length.
constexpr qint64 kTailleMiniEnregistrement = 5;

} // namespace

// ---- section start

TOMR_GSection2::~TOMR_GSection2()
{
    // The list is copied and emptied, and the back links cut, before anything is deleted.
    // Otherwise each end's destructor would call RetireFin on this half-destroyed start.
    const QList<TCustomOMR*> fins = FFinsSection;
    FFinsSection.clear();
    for (TCustomOMR* f : fins)
        if (auto* fin = dynamic_cast<TOMR_GFinSection2*>(f))
            fin->SetDebSection(nullptr);
    const bool pageSupprimee = FParent == nullptr || FParent->PageEnCoursDeSuppression;
    if (!pageSupprimee) {
        // Without an end, the release stops at this page: the end's page
        // number it would have used does not exist.
        const TOMR_GFinSection2* fin = nullptr;
        for (TCustomOMR* f : fins)
            if ((fin = dynamic_cast<TOMR_GFinSection2*>(f)) != nullptr)
                break;
        const qint32 pageFin = fin != nullptr ? fin->NumPage() : FNumPage;
        // Exceptions are swallowed here and below because one leaving a destructor would end the
        // program.
        try {
            FParent->SectionV3_RemoveLiensSection(this, pageFin);
        } catch (...) {
        }
    }
    for (TCustomOMR* f : fins) {
        if (SurSaPage(f)) {
            // An end on a page being freed is that page's to free.
            TCustomPage* page = f->Parent();
            if (pageSupprimee || page->PageEnCoursDeSuppression)
                continue;
            // The end leaves its page's list before it is deleted, so the page keeps no pointer to
            // it. An end that no page lists belongs to this start and is deleted directly.
            page->DeleteCetEnfant(f);
        }
        try {
            delete f;
        } catch (...) {
        }
    }
}

void TOMR_GSection2::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GCustom::Init(Page, Chaines);
    // At least one column, whatever the string says, as the width computation divides by this
    // count.
    FNbCol = qMax(1, EntierOuDefaut(Chaines, 0, 1));
    // A start counts as a member of its own section; its ends get the same section through
    // SetSection.
    SetSection(this);
    ConstruitFils();
}

void TOMR_GSection2::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GCustom::DonneParametresInit(Liste);
    Liste.append(QString::number(FNbCol));
}

void TOMR_GSection2::ConstruitFils()
{
    if (FParent == nullptr)
        return;
    // Creates no child: it only sets a band one row high from margin to margin at the first row
    // under the top margin. Without a page the rectangle is left as it is.
    FPlace.Left = GaucheUtile();
    FPlace.Top = FParent->HautPDGToHautAUR(FParent->MargeHaut());
    FPlace.Right = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
    FPlace.Bottom = FPlace.Top + IncYPage(FParent);
}

void TOMR_GSection2::Sauvegarde(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    // The count covers every record in the list, including those kept for a class that could not
    // be created, so that Chargement reads back as many as were written.
    StreamWriteInt32(S, qint32(FFinsSection.size()));
    for (TCustomOMR* f : std::as_const(FFinsSection))
        f->Savetostream(S);
}

void TOMR_GSection2::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    // A stream that stops before the count simply has no ends to load.
    if (S.Remaining() < 4)
        return;
    const qint32 n = StreamReadInt32(S);
    // A damaged count cannot ask for more records than the bytes hold.
    const qint64 nMax = qMin<qint64>(n, S.Remaining() / kTailleMiniEnregistrement);
    for (qint64 i = 0; i < nMax && S.Remaining() > 0; ++i) {
        QString nom;
        StreamReadShortStr(S, nom);
        std::unique_ptr<TCustomOMR> fin;
        try {
            fin = CreeOMRParNom(nom, FParent, {QString()});
        } catch (...) {
            fin.reset();
        }
        if (!fin) {
            // Skipping the name alone left the rest of the block out of
            // line; the record is kept whole and written back.
            auto conserve = CreeOMR<TOMR_EnregistrementConserve>(FParent, {QString()});
            conserve->SetNomClasse(nom);
            fin = std::move(conserve);
        }
        // The name was already consumed above to choose the class, so the object loads only what
        // follows it.
        fin->LoadFromstream(S);
        fin->SetLevel(Level() + 1);
        TCustomOMR* f = fin.release();
        // Real ends go through AjouteFin to get their link back to this start; a kept record has
        // no such link and is just stored.
        if (auto* finSection = dynamic_cast<TOMR_GFinSection2*>(f))
            AjouteFin(finSection);
        else
            FFinsSection.append(f);
    }
}

void TOMR_GSection2::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                  const QStringList& LesPolicesOMR1)
{
    TOMR_GCustom::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
    // The conversion to a reader row comes last because it works on the top that the loading has
    // set.
    SetHaut(HautPDGToHautAUR(Haut()));
}

qint32 TOMR_GSection2::GaucheUtile() const
{
    return FParent != nullptr ? FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent)) : 0;
}

qint32 TOMR_GSection2::DroiteUtile() const
{
    return FParent != nullptr ? FParent->TailleHorizontalReel() - MargeDroitePage(FParent) : 0;
}

qint32 TOMR_GSection2::GelLgUneCol() const
{
    const qint32 incX = IncXPage(FParent);
    const qint32 pas = (DroiteUtile() - GaucheUtile()) / incX;
    // Dividing before multiplying keeps each column a whole number of reader steps. With a usable
    // width of 2050, IncX 50 and 3 columns, 41 / 3 = 13 steps make 650, and the 2 spare steps stay
    // at the right.
    return pas / qMax(1, FNbCol) * incX;
}

qint32 TOMR_GSection2::GetGaucheUneCol(qint32 NumCol) const
{
    // Columns count from 1. With a width of 650, column 3 starts 1300 after the left margin, and
    // each column's right edge is the next one's left.
    return GaucheUtile() + (NumCol - 1) * GelLgUneCol();
}

qint32 TOMR_GSection2::GetDroiteUneCol(qint32 NumCol) const
{
    return GetGaucheUneCol(NumCol) + GelLgUneCol();
}

qint32 TOMR_GSection2::GetLgMaxUnDessin() const
{
    // One reader step less than the column, so that a drawing of the greatest width does not touch
    // the next column.
    return GelLgUneCol() - IncXPage(FParent);
}

TOMR_GFinSection2* TOMR_GSection2::LaFinSection() const
{
    // Returns the first real end in list order, passing over the kept records; null when there is
    // none.
    for (TCustomOMR* f : FFinsSection)
        if (auto* fin = dynamic_cast<TOMR_GFinSection2*>(f))
            return fin;
    return nullptr;
}

TCustomOMR* TOMR_GSection2::DessinFinSection() const
{
    return LaFinSection();
}

qint32 TOMR_GSection2::RepartitSectionApresGenDessin(TCustomPage& Page, bool RemiseEnFormeAutoSection)
{
    return OptimiseSectionV3ApresGenDessin(Page, this, RemiseEnFormeAutoSection);
}

TOMR_GFinSection2* TOMR_GSection2::RechercheFinSection(qint32 NoPage) const
{
    for (TCustomOMR* f : FFinsSection)
        if (auto* fin = dynamic_cast<TOMR_GFinSection2*>(f); fin != nullptr && fin->NumPage() == NoPage)
            return fin;
    return nullptr;
}

void TOMR_GSection2::AjouteFin(TOMR_GFinSection2* Fin)
{
    // A null or an end already listed is ignored, so adding twice does no harm. The link is set
    // with the insertion, keeping both directions in step.
    if (Fin == nullptr || FFinsSection.contains(Fin))
        return;
    Fin->SetDebSection(this);
    FFinsSection.append(Fin);
}

void TOMR_GSection2::AjouteFinSection(TCustomOMR* Fin, bool EnPremier)
{
    auto* fin = dynamic_cast<TOMR_GFinSection2*>(Fin);
    AjouteFin(fin);
    // The front place matters because LaFinSection returns the first end. An end already in the
    // list is moved there too.
    if (EnPremier && fin != nullptr)
        FFinsSection.move(FFinsSection.indexOf(fin), 0);
}

void TOMR_GSection2::RetireFin(TCustomOMR* Fin)
{
    // Drops the pointer only; the end is neither deleted nor unlinked. It is called from the end's
    // own destructor.
    FFinsSection.removeAll(Fin);
}

// ---- section end

TOMR_GFinSection2::~TOMR_GFinSection2()
{
    // DebSection gives null when the start is gone or has cut the link, and then there is no list
    // to leave.
    if (TOMR_GSection2* deb = DebSection())
        deb->RetireFin(this);
}

void TOMR_GFinSection2::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GCustom::Init(Page, Chaines);
    ConstruitFils();
}

void TOMR_GFinSection2::ConstruitFils()
{
    if (FParent == nullptr)
        return;
    FPlace.Left = FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent));
    FPlace.Top = FParent->HautPDGToHautAUR(FParent->MargeHaut());
    FPlace.Right = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
    FPlace.Bottom = FPlace.Top + IncYPage(FParent);
}

TOMR_GSection2* TOMR_GFinSection2::DebSection() const
{
    // The raw pointer is returned only while the start's lifetime token lives, so an end that
    // outlasts its start gets null instead of a dangling pointer.
    return FDebSection != nullptr && !FVieDebSection.expired() ? FDebSection : nullptr;
}

void TOMR_GFinSection2::SetDebSection(TOMR_GSection2* Value)
{
    // Pointer, lifetime token and section change together. The start's list is not updated here;
    // AjouteFin does both.
    FDebSection = Value;
    FVieDebSection = Value != nullptr ? Value->Vie() : std::weak_ptr<const char>();
    SetSection(Value);
}

namespace {

// Every section start of the page list in reading order: the pages in list
// order, then the tops, list order breaking ties.
QList<TCustomOMR*> DebutsEnOrdreDeLecture(const TCustomPage* Page)
{
    const auto* page = dynamic_cast<const TPageAvecPbOMR*>(Page);
    QList<TCustomOMR*> res;
    // A page of another kind has no siblings to walk, so only its own starts are sorted; a null
    // page gives an empty list.
    if (page == nullptr) {
        if (Page != nullptr)
            for (qint32 i = 0; i < Page->EnfantCount(); ++i)
                if (InheritsFrom(Page->GetEnfant(i), QStringLiteral("TOMR_GSection2")))
                    res.append(Page->GetEnfant(i));
        std::stable_sort(res.begin(), res.end(),
                         [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
        return res;
    }
    // Goes back to the first page, so the result is the same from whichever page of the list it is
    // asked.
    while (const TPageAvecPbOMR* prec = page->GetPreviousSibling())
        page = prec;
    for (; page != nullptr; page = page->GetNextSibling()) {
        QList<TCustomOMR*> ici;
        for (qint32 i = 0; i < page->EnfantCount(); ++i)
            if (InheritsFrom(page->GetEnfant(i), QStringLiteral("TOMR_GSection2")))
                ici.append(page->GetEnfant(i));
        std::stable_sort(ici.begin(), ici.end(),
                         [](const TCustomOMR* a, const TCustomOMR* b) { return a->Haut() < b->Haut(); });
        res.append(ici);
    }
    return res;
}

} // namespace

TCustomOMR* TOMR_GSection2::SectionSuivante() const
{
    const QList<TCustomOMR*> debuts = DebutsEnOrdreDeLecture(Parent());
    const qsizetype i = debuts.indexOf(this);
    // A start missing from the list has index -1 and gets null, as does the last one.
    return i >= 0 && i + 1 < debuts.size() ? debuts.at(i + 1) : nullptr;
}

TCustomOMR* TOMR_GSection2::SectionPrecedente() const
{
    const QList<TCustomOMR*> debuts = DebutsEnOrdreDeLecture(Parent());
    const qsizetype i = debuts.indexOf(this);
    // The test i > 0 covers both the first section and a start that is not in the list.
    return i > 0 ? debuts.at(i - 1) : nullptr;
}
