/*
 * Manages the floating drawings of a page: their position, their stream records, their numbering
 * and their ties to other drawings. The list owns its drawings, and a tie is held three ways: a
 * pointer from the floating drawing, a pointer back, and the floating drawing's number, so adding,
 * deleting, moving and untying must keep these in step. Loading goes record by record, naming the
 * class, creating the drawing and letting it read its fields; ties are restored afterwards from
 * the stored numbers. Records that cannot be created are kept as raw bytes and saved again. The
 * end of the file holds text merging and the shared contour setters.
 */
#include "paper/layout/tflottants.h"

#include "base/fontfunctions.h"
#include "base/logfile.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottantimage.h"
#include "paper/layout/tflottantligne.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tflottanttexte.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace {

// A record of the floating list carries no overall length: a block length
// past the bytes left can only be damage, and reading on would take the
// following records for this one.
void FlottantVerifieBlocs(TStream& S)
{
    const qint64 debut = S.Position();
    qint64 pos = debut;
    // Steps over two length-prefixed blocks without reading their content: a length of 20 at
    // position 0 puts the next length at 24. A negative length counts as an empty block. The
    // position is restored on success and on failure alike.
    for (int k = 0; k < 2; ++k) {
        // Too few bytes for a length ends the check without an error; the loading that follows
        // handles short records.
        if (S.Size() - pos < 4)
            break;
        S.SetPosition(pos);
        const qint32 n = StreamReadInt32(S);
        if (n > S.Size() - pos - 4) {
            S.SetPosition(debut);
            throw EReadError(SReadError);
        }
        pos += 4 + qMax(n, 0);
    }
    S.SetPosition(debut);
}

} // namespace

// ---- TCustomObjetFlottant

TCustomObjetFlottant::~TCustomObjetFlottant()
{
    // The tied drawing keeps a bare pointer to this one, which would dangle if it stayed in the
    // list.
    if (DessinLie != nullptr)
        DessinLie->FlottantsLies.removeAll(this);
}

void TCustomObjetFlottant::FinCreation()
{
    TOMR_GCustom::FinCreation();
    // -1 means not yet numbered; the list's Add turns it into 0 or more.
    SetAbsoluteIndex(-1);
    SetArrierePlan(1);
    FWantTabOrder = false;
    FTabOrderFlott = -1;
    FOnAllPage = false;
    FModele = -1;
    // Above 100, SaveToStream also writes the all-pages flag and the model number.
    SetVersion(101);
}

void TCustomObjetFlottant::SetAbsoluteIndex(qint32 Value)
{
    if (Value != FAbsoluteIndex)
        FAbsoluteIndex = Value;
}

void TCustomObjetFlottant::CopySource(const TCustomOMR& Source)
{
    TOMR_GCustom::CopySource(Source);
    const auto* f = dynamic_cast<const TCustomObjetFlottant*>(&Source);
    if (f == nullptr)
        return;
    FOnAllPage = f->FOnAllPage;
    FModele = f->FModele;
    // The copy is tied to the same drawing as its source, which then carries both.
    if (f->DessinLie != nullptr)
        LierAvecDessin(f->DessinLie);
}

void TCustomObjetFlottant::SetGauche(qint32 Value)
{
    if (!CanDeplace())
        return;
    // The two calls bracket the move: the first runs while FPlace still holds the old rectangle,
    // the second once it holds the new one. The width is kept, so 100 to 400 moved to 250 becomes
    // 250 to 550.
    SauvPosFlottants();
    const qint32 w = FPlace.Right - FPlace.Left;
    FPlace.Left = Value;
    FPlace.Right = Value + w;
    PlacePosFlottants();
    SetMustRefresh(true);
}

void TCustomObjetFlottant::SetHaut(qint32 Value)
{
    if (!CanDeplace())
        return;
    SauvPosFlottants();
    const qint32 h = FPlace.Bottom - FPlace.Top;
    FPlace.Top = Value;
    FPlace.Bottom = Value + h;
    PlacePosFlottants();
    SetMustRefresh(true);
}

void TCustomObjetFlottant::SaveToStream(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteInt32(S, FAbsoluteIndex);
    if (Version() > 100) {
        StreamWriteBool(S, FOnAllPage);
        StreamWriteInt32(S, FModele);
    }
    SaveChampsFlottant(S);
}

void TCustomObjetFlottant::LoadFromStream(TStream& S)
{
    // Has to run before the base block is read, while the position is still at the start of the
    // record.
    FlottantVerifieBlocs(S);
    TOMR_GCustom::Chargement(S);
    if (S.Remaining() >= 4)
        FAbsoluteIndex = StreamReadInt32(S);
    else
        S.Seek(0, TSeekOrigin::soEnd);
    // The limit must match the one in SaveToStream: records at 100 or below go straight from the
    // index to the drawing's own fields.
    if (VersionLut() > 100) {
        if (S.Remaining() >= 1)
            FOnAllPage = StreamReadBool(S);
        if (S.Remaining() >= 4)
            FModele = StreamReadInt32(S);
        else
            S.Seek(0, TSeekOrigin::soEnd);
    }
    LoadChampsFlottant(S);
    // Set last, once the record has been read without an exception.
    FModifier = true;
}

qint32 TCustomObjetFlottant::LierAvecDessin(TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return -1;
    // A floating drawing has one tie at a time, so the former one is undone first. Tying again to
    // the same drawing therefore moves it to the end of that drawing's list. The result is its
    // position there, or -1 for a null drawing.
    if (DessinLie != nullptr)
        Delier();
    if (Dessin->FlottantsLies.contains(this))
        return -1;
    Dessin->FlottantsLies.append(this);
    DessinLie = Dessin;
    // The number is stored beside the pointer because it is what LoadLiaisons uses to rebuild the
    // tie.
    Dessin->IdxFlottantsLies.Add(FAbsoluteIndex);
    return qint32(Dessin->FlottantsLies.size()) - 1;
}

void TCustomObjetFlottant::Delier()
{
    if (DessinLie == nullptr || !DessinLie->FlottantsLies.contains(this))
        return;
    DessinLie->FlottantsLies.removeOne(this);
    // The entry is found by number, so this works only while the stored number matches
    // FAbsoluteIndex. MajAbsoluteIndex keeps the two equal when it renumbers.
    const int i = DessinLie->IdxFlottantsLies.IndexOf(FAbsoluteIndex);
    if (i >= 0)
        DessinLie->IdxFlottantsLies.Delete(i);
    DessinLie = nullptr;
}

void TCustomObjetFlottant::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                        const QStringList& LesPolicesOMR1)
{
    const QString section =
        (version != 0 ? QStringLiteral("Gr") : QStringLiteral("Graph")) + QString::number(num);
    const QString cle = version != 0 ? QStringLiteral("O") : QStringLiteral("Objet");
    LoadLeOMR1(FichOMR1.ReadString(section, cle, QString()), LesPolicesOMR1);
    LoadSectionOMR1(FichOMR1, section, version, LesPolicesOMR1);
}

void TCustomObjetFlottant::LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1)
{
    Q_UNUSED(LesPolicesOMR1);
    QString reste = s;
    const qint32 margeHaut = FParent != nullptr ? FParent->MargeHaut() : 0;
    // Successive calls take successive numbers from the text, so the order of these lines is the
    // file's field order. Coordinates are multiplied by 10 and shifted, by 1000 across and by the
    // page's top margin down: 50 across gives 1500.
    FPlace.Left = LitEntierOMR1(reste) * 10 + 1000;
    FPlace.Top = LitEntierOMR1(reste) * 10 + margeHaut;
    FPlace.Right = LitEntierOMR1(reste) * 10 + 1000;
    FPlace.Bottom = LitEntierOMR1(reste) * 10 + margeHaut;
    // The remaining numbers go through virtual setters, so that each kind of drawing stores them
    // in its own fields. They are still taken from the text when a drawing has no use for them.
    SetEpaisseurLigneOMR1(LitEntierOMR1(reste));
    SetColorLineOMR1(IndiceVersCouleur(LitEntierOMR1(reste)));
    SetMotifFondOMR1(IndiceVersMotifBrosse(LitEntierOMR1(reste)));
    SetCouleurFondOMR1(IndiceVersCouleur(LitEntierOMR1(reste)));
}

TRect TCustomObjetFlottant::RectPeinture(qint32 PPP, qint32 PlusX, qint32 PlusY) const
{
    const TRect p = Place(PPP);
    return TRect{p.Left + PlusX, p.Top + PlusY, p.Right + PlusX, p.Bottom + PlusY};
}

void TCustomObjetFlottant::FiltreModeImpression(TMarlCanvas& CV, bool Crayon, bool Brosse) const
{
    const TModeImpression mode = FParent != nullptr ? FParent->ModeImpression() : TModeImpression::tmiNormal;
    if (mode == TModeImpression::tmiNormal)
        return;
    const bool garderRouge = mode == TModeImpression::tmiRougeSeulement;
    TPen* pen = CV.GetPen();
    TBrush* brush = CV.GetBrush();
    // Compares "is red" with "keep red". When only red is printed, a red pen stays and a black one
    // becomes clear; in the other filtered modes it is the reverse. The caller still draws, but
    // the cleared part leaves no mark.
    if (Crayon && pen != nullptr && (pen->Color == kRougeLecteur) != garderRouge)
        pen->Style = TPenStyle::psClear;
    if (Brosse && brush != nullptr && (brush->Color == kRougeLecteur) != garderRouge)
        brush->Style = TBrushStyle::bsClear;
}

// ---- TListeObjFlottants

TListeObjFlottants::~TListeObjFlottants()
{
    // Goes through Clear so that the drawings also leave their pages, which simply destroying the
    // list would not do here.
    Clear();
}

qint32 TListeObjFlottants::Add(std::unique_ptr<TCustomObjetFlottant> DessinFlottant)
{
    // The new number is one past the highest in use, the newcomer's own included. With 0, 1 and 4
    // listed, an unnumbered drawing gets 5 and one numbered 7 gets 8; in an empty list an
    // unnumbered one gets 0.
    qint32 plusGrand = -1;
    for (int i = 0; i < FItems.Count(); ++i)
        plusGrand = qMax(plusGrand, FItems.Items(i)->AbsoluteIndex());
    // Taken before the move, which empties DessinFlottant.
    TCustomObjetFlottant* f = DessinFlottant.get();
    const qint32 position = FItems.Add(std::move(DessinFlottant));
    f->SetAbsoluteIndex(qMax(plusGrand, f->AbsoluteIndex()) + 1);
    return position;
}

std::unique_ptr<TCustomObjetFlottant> TListeObjFlottants::Delete(qint32 Item)
{
    TCustomObjetFlottant* f = FItems.Items(Item);
    if (TCustomOMR* lie = f->DessinLie; lie != nullptr && lie->FlottantsLies.contains(f)) {
        lie->FlottantsLies.removeAll(f);
        // Runs backwards so that a deletion does not shift the entries still to be looked at. It
        // must precede the renumbering below, since entries are matched on the old number.
        for (int i = lie->IdxFlottantsLies.Count() - 1; i >= 0; --i)
            if (lie->IdxFlottantsLies.GetEntier(i) == f->AbsoluteIndex())
                lie->IdxFlottantsLies.Delete(i);
    }
    f->DessinLie = nullptr;
    std::unique_ptr<TCustomObjetFlottant> rendu = FItems.Extract(Item);
    MajAbsoluteIndex();
    // Ownership passes to the caller; dropping the result destroys the drawing.
    return rendu;
}

qint32 TListeObjFlottants::IndexOf(const TCustomObjetFlottant* DessinFlottant) const
{
    return FItems.IndexOf(DessinFlottant);
}

std::unique_ptr<TCustomObjetFlottant>
TListeObjFlottants::SetItem(qint32 I, std::unique_ptr<TCustomObjetFlottant> Dessin)
{
    // The replaced drawing is handed back to the caller, who then owns it.
    std::unique_ptr<TCustomObjetFlottant> ancien = FItems.Extract(I);
    FItems.Insert(I, std::move(Dessin));
    Modified = true;
    return ancien;
}

void TListeObjFlottants::Clear()
{
    while (FItems.Count() > 0) {
        // Taken out of the list before anything that may throw, so the loop shortens the list on
        // each pass and cannot run forever.
        std::unique_ptr<TCustomObjetFlottant> f = FItems.Extract(FItems.Count() - 1);
        try {
            // The page may have gone before the list: never reach a freed one.
            if (TCustomPage* page = f->Parent(); TCustomPage::EstVivante(page) && page->IndexOf(f.get()) >= 0)
                page->DeleteCetEnfant(f.get());
            f.reset();
        } catch (...) {
            // One drawing that fails to go must not keep the others alive.
        }
    }
    // The records kept unread belonged to the former content and must not be saved with a new one.
    FResteNonLu.clear();
}

void TListeObjFlottants::MajAbsoluteIndex()
{
    // The drawings tied to a renumbered floating drawing store its number:
    // left alone, their next load tied them to another drawing.
    QHash<TCustomOMR*, QHash<qint32, qint32>> renumerotes;
    for (int i = 0; i < FItems.Count(); ++i) {
        TCustomObjetFlottant* f = FItems.Items(i);
        // The old number is noted before SetAbsoluteIndex overwrites it, grouped by the drawing
        // that stores it.
        if (f->AbsoluteIndex() != i && f->DessinLie != nullptr && f->DessinLie->FlottantsLies.contains(f))
            renumerotes[f->DessinLie].insert(f->AbsoluteIndex(), i);
        f->SetAbsoluteIndex(i);
    }
    for (auto it = renumerotes.cbegin(); it != renumerotes.cend(); ++it) {
        TListInt& idx = it.key()->IdxFlottantsLies;
        // Each entry is translated once from the complete table. Replacing numbers one by one
        // would go wrong on a swap: with 0 becoming 1 and 1 becoming 0, the list 0, 1 must give 1,
        // 0 and not two equal entries. Numbers missing from the table stay as they are.
        for (int k = 0; k < idx.Count(); ++k)
            idx.SetEntier(k, it.value().value(idx.GetEntier(k), idx.GetEntier(k)));
    }
}

qint32 TListeObjFlottants::IdxItemFromAbsoluteIndex(qint32 LeAbsIdx) const
{
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Items(i)->AbsoluteIndex() == LeAbsIdx)
            return i;
    return -1;
}

void TListeObjFlottants::Move(qint32 CurIndex, qint32 NewIndex)
{
    FItems.Move(CurIndex, NewIndex);
    // Numbers follow positions, so a move must renumber the drawings and the ties that refer to
    // them.
    MajAbsoluteIndex();
}

void TListeObjFlottants::SaveToStream(TStream& Flx)
{
    // The records are gathered first so that the list goes out as one sub-block, which Charge
    // reads back whole.
    TMemoryStream tampon;
    for (int i = 0; i < FItems.Count(); ++i) {
        TCustomObjetFlottant* f = FItems.Items(i);
        StreamWriteShortStr(tampon, f->ClassName());
        f->SaveToStream(tampon);
    }
    // The unread records go last, in the same bytes as they were read, so loading and saving does
    // not lose them.
    if (!FResteNonLu.isEmpty())
        tampon.WriteBuffer(FResteNonLu.constData(), FResteNonLu.size());
    WriteSubBlock(Flx, tampon);
    Modified = false;
}

void TListeObjFlottants::Charge(TStream& Flx, TCustomPage* UnePage)
{
    FResteNonLu.clear();
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    std::unique_ptr<TCustomPage> temporaire;
    TCustomPage* page = UnePage;
    // Drawings are created with a page as parent. Without one from the caller a temporary page
    // serves, and each drawing is detached from it before this method ends and destroys it.
    if (page == nullptr) {
        temporaire = std::make_unique<TCustomPage>(QDir::tempPath());
        page = temporaire.get();
    }
    while (!bloc.AtEnd()) {
        const qint64 debut = bloc.Position();
        QString nom;
        StreamReadShortStr(bloc, nom);
        // The empty name has already been consumed, so the loop goes on at the byte after it.
        if (nom.isEmpty())
            continue;
        std::unique_ptr<TCustomOMR> d = CreeOMRParNom(nom, page, QStringList{QString()});
        // The cast gives null both when nothing was created and when the class is not a floating
        // drawing.
        if (dynamic_cast<TCustomObjetFlottant*>(d.get()) == nullptr) {
            // Without a length the record cannot be stepped over: what
            // follows is kept as it is and written back after the others.
            bloc.SetPosition(debut);
            FResteNonLu.resize(bloc.Remaining());
            bloc.ReadBuffer(FResteNonLu.data(), FResteNonLu.size());
            break;
        }
        auto* f = static_cast<TCustomObjetFlottant*>(d.release());
        // Added before loading, so that the list owns the drawing if the read throws. Add gives it
        // a provisional number, which the record's own number then replaces.
        Add(std::unique_ptr<TCustomObjetFlottant>(f));
        try {
            f->LoadFromStream(bloc);
        } catch (...) {
            // The drawing stays listed: it must not keep the page that is
            // about to go.
            if (UnePage == nullptr)
                f->SetParent(nullptr);
            throw;
        }
        if (UnePage == nullptr)
            f->SetParent(nullptr);
    }
}

void TListeObjFlottants::LoadFromStream(TStream& Flx)
{
    Charge(Flx, nullptr);
}

void TListeObjFlottants::LeChargement(TStream& Flx, TCustomPage* UnePage)
{
    Charge(Flx, UnePage);
    // Ties are restored once the whole list is there, because an entry may point to a drawing that
    // comes later in the stream.
    LoadLiaisons();
}

void TListeObjFlottants::LoadLiaisons()
{
    for (int i = 0; i < FItems.Count(); ++i) {
        TCustomObjetFlottant* d = FItems.Items(i);
        // Linking appends the number again: work from a copy so that a
        // load does not double the list at every save.
        TListInt entrees;
        entrees.Assign(d->IdxFlottantsLies);
        // Emptied first, since LierAvecDessin adds each restored number again.
        d->IdxFlottantsLies.Clear();
        for (int k = 0; k < entrees.Count(); ++k) {
            const qint32 e = entrees.GetEntier(k);
            // An entry is used as a position in the list. With three drawings, 0 to 2 are
            // accepted, except the drawing's own position. Other entries are kept untouched below,
            // and those out of range are logged as well.
            if (e >= 0 && e < FItems.Count() && FItems.Items(e) != d) {
                FItems.Items(e)->LierAvecDessin(d);
                continue;
            }
            if (e < 0 || e >= FItems.Count())
                WriteLogLine(QStringLiteral("Liaison sur Item no %1 incorrecte.").arg(e));
            d->IdxFlottantsLies.Add(e);
        }
    }
}

void TListeObjFlottants::ToutDelier()
{
    for (int i = 0; i < FItems.Count(); ++i)
        FItems.Items(i)->Delier();
}

void TListeObjFlottants::LoadFusionPanel(const QStringList& tsl_entete, const QStringList& tsl_valeurs)
{
    static const QString kMarqueFusion = QStringLiteral("@IMPORTE");
    for (int i = 0; i < FItems.Count(); ++i) {
        auto* t = dynamic_cast<TFlottantTexte*>(FItems.Items(i));
        if (t == nullptr)
            continue;
        // Cleared before the tests, so that a text that no longer carries the mark does not keep
        // an old merged result.
        t->TexteFusion.clear();
        const QString texte = t->Texte();
        if (texte.size() < 8 || texte.left(8).compare(kMarqueFusion, Qt::CaseInsensitive) != 0)
            continue;
        // Skips the eight characters of the mark and the two after it: "@IMPORTE: Code Ville"
        // leaves "Code Ville", and a column "Ville" with the value "Lyon" makes it "Code Lyon".
        QString fusion = texte.mid(10);
        // Columns are replaced one after another on the same text, so a later heading can also
        // match inside a value already inserted. A column without a value is replaced by nothing.
        for (qsizetype j = 0; j < tsl_entete.size(); ++j)
            fusion = RemplaceSansCasseNiAccent(fusion, tsl_entete.at(j),
                                               j < tsl_valeurs.size() ? tsl_valeurs.at(j) : QString());
        t->TexteFusion = fusion;
    }
}

// ---- TListSauvFlottantsLies

qint32 TListSauvFlottantsLies::Add(qint32 Level, qint32 NumFils, const TListInt& LesIdxFlottantsLies,
                                   const TListInt& LesSauvPositionsX, const TListInt& LesSauvPositionsY)
{
    TSauvFlottantLies s;
    s.Level = Level;
    s.NumFils = NumFils;
    // The lists are copied into the record, so it does not depend on the caller's lists
    // afterwards.
    s.IdxFlottantsLies.Assign(LesIdxFlottantsLies);
    s.SauvPositionsX.Assign(LesSauvPositionsX);
    s.SauvPositionsY.Assign(LesSauvPositionsY);
    FItems.append(s);
    return qint32(FItems.size()) - 1;
}

void TListSauvFlottantsLies::Delete(qint32 Index)
{
    // An index out of range is ignored.
    if (Index >= 0 && Index < FItems.size())
        FItems.removeAt(Index);
}

// ---- free functions

QString RemplaceSansCasseNiAccent(const QString& Texte, const QString& Cherche, const QString& Remplace)
{
    // An empty search text would match at each position and the loop would not end.
    if (Cherche.isEmpty())
        return Texte;
    const QString motif = MajusculeSansAccent(Cherche);
    QString resultat = Texte;
    qsizetype depart = 0;
    while (true) {
        // Folding keeps one character for one, so positions carry over.
        const qsizetype i = MajusculeSansAccent(resultat).indexOf(motif, depart);
        if (i < 0)
            break;
        resultat.replace(i, Cherche.size(), Remplace);
        // The search resumes after the inserted text. Replacing "a" by "aa" therefore ends, where
        // searching again from the start would not.
        depart = i + Remplace.size();
    }
    return resultat;
}

void RegisterPaperFlottantClasses()
{
    // Must run before a list is loaded: Charge creates drawings by class name, and a name that
    // yields none leaves the rest of the list unread.
    RegisterOMR<TFlottantImage>();
    RegisterOMR<TFlottantTexte>();
    RegisterOMR<TFlottantRectangle>();
    RegisterOMR<TFlottantCercle>();
    RegisterOMR<TFlottantLigne>();
    RegisterOMR<TFlottantFleche>();
}

void TCustomFlottantContour::SetCouleurContour(TColor Value)
{
    // An unchanged value asks for no redraw; the setters below follow the same rule.
    if (Value == FCouleurContour)
        return;
    FCouleurContour = Value;
    SetMustRefresh(true);
}

void TCustomFlottantContour::SetCouleurFond(TColor Value)
{
    if (Value == FCouleurFond)
        return;
    FCouleurFond = Value;
    SetMustRefresh(true);
}

void TCustomFlottantContour::SetMotifFond(TBrushStyle Value)
{
    if (Value == FMotifFond)
        return;
    FMotifFond = Value;
    SetMustRefresh(true);
}

void TCustomFlottantContour::SetEpaisseurContour(qint32 Value)
{
    if (Value == FEpaisseurContour)
        return;
    FEpaisseurContour = Value;
    SetMustRefresh(true);
}

void TCustomFlottantContour::CopieContour(const TCustomFlottantContour& Source)
{
    // Goes through the setters, so a redraw is asked for only when one of the values differs.
    SetCouleurContour(Source.FCouleurContour);
    SetCouleurFond(Source.FCouleurFond);
    SetMotifFond(Source.FMotifFond);
    SetEpaisseurContour(Source.FEpaisseurContour);
}
