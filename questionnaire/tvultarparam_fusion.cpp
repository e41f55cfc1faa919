// A stored respondent written again: the record keeps its own bytes in
// every cell whose answer did not change, so that a correction changes
// nothing but what it corrected (a cell another program wrote its own way,
// or whose unused bytes hold something, stays as it is).
#include "questionnaire/tvultarparam.h"

#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarquestionatranches.h"
#include "questionnaire/tvultartexte.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <QHash>
#include <QRegularExpression>
#include <typeinfo>

namespace {

// Records are streams from this version on.
constexpr quint8 VersionFluxFusion = 23;

// A computed question's cell is its formula's: it is written as computed.
bool SansImage(TVultarQuestion* q)
{
    // Such questions get an empty image from CellulesCourantes and are left out of CompareFiche.
    // RemetCellulesOrigine recognises a computed cell by that empty image.
    return dynamic_cast<TvultarCalcul*>(q) != nullptr || q->GetTailleQuestion() == 0;
}

// Two cells of question q saying the same answer. A closed, numeric, text,
// date, time or computed cell whose status byte says no answer or not
// concerned says nothing else: readers ignore the rest of it, which the old layout leaves
// unwritten and a question passed with its empty answer may fill with
// another missing value.
bool MemeCellule(TVultarQuestion* q, QByteArrayView a, QByteArrayView b)
{
    // Two empty cells are not the same answer. A missing image therefore counts as a change, and
    // callers that want otherwise must test for it first.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    if (a == b)
        return true;
    // From here the bytes differ, so the cells agree only if both carry the same no-answer or
    // not-concerned status. For a numeric question, that status followed by 0 0 equals the same
    // status followed by 0 7.
    const quint8 statut = quint8(a[0]);
    if (statut != quint8(b[0]) || (statut != StatutRep::SansReponse && statut != StatutRep::NonConcerne))
        return false;
    // typeid matches the exact class, so a class derived from one of those named falls back to the
    // byte comparison. The dynamic_cast below does accept derived classes.
    const std::type_info& type = typeid(*q);
    if (type == typeid(TvultarTexte))
        // A text filling a field of 255 characters has the status 255.
        return statut == StatutRep::SansReponse || static_cast<TvultarTexte*>(q)->Champ < 255;
    return type == typeid(TvultarQuali) || type == typeid(TvultarQuanti) || type == typeid(TvultarCalcul) ||
           dynamic_cast<TVultarQuestionATranches*>(q) != nullptr;
}

} // namespace

// Gives the bytes of the record last read, or an empty array when none of the right size is held.
// Callers treat empty as "no record to compare with".
QByteArray TvultarParam::FicheLue() const
{
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    // The size must match exactly: bytes kept under another record size would put each cell at a
    // wrong place.
    if (FVersion >= VersionFluxFusion)
        return FFicheLue.size() == t ? FFicheLue : QByteArray();
    if (!FBuffer || FBuffer->Size() < t)
        return QByteArray();
    // The buffer counts from 1, so the record occupies positions 1 to t.
    return FBuffer->Mid(1, t);
}

// Returns what each question would write now, indexed by file position. Fiche is the background in
// the old layout: bytes a writer leaves alone appear as they were in that record. An empty entry
// means that the question has no image.
std::vector<QByteArray> TvultarParam::CellulesCourantes(const QByteArray& Fiche)
{
    // Puts the flag back to its earlier value, not simply to false, so nested calls keep it raised
    // until the outermost one ends.
    struct Muettes
    {
        bool& drapeau;
        bool avant;
        ~Muettes() { drapeau = avant; }
    } muettes{FAnnexesMuettes, FAnnexesMuettes};
    FAnnexesMuettes = true;
    const int nombre = FLesQuestions.Count();
    std::vector<QByteArray> cellules(static_cast<size_t>(nombre));
    const bool flux = FVersion >= VersionFluxFusion;
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    std::unique_ptr<TGrosArray> image;
    if (!flux) {
        // At least one byte is allocated, even for an empty record. A record shorter than t is
        // completed with zeros and a longer one is cut.
        image = std::make_unique<TGrosArray>(qMax<qint64>(t, 1));
        image->Fill(0);
        image->Write(1, Fiche.constData(), qMin<qint64>(Fiche.size(), t));
    }
    for (int i = 0; i < nombre; ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        if (SansImage(q))
            continue;
        Attacher(*q);
        const qint64 largeur = q->GetTailleQuestion();
        try {
            if (flux) {
                TMemoryStream s;
                q->SaveRecordStream(s);
                cellules[size_t(i)] = s.Data();
            } else {
                qint64 pos = q->PosBuffer();
                // Positions start at 1. With t = 100 and a width of 4, position 97 fits (96 + 4 =
                // 100) and 98 is left without an image.
                if (pos < 1 || pos - 1 + largeur > t)
                    continue;
                q->Met(pos, *image);
                // Asks for the position again, since pos was handed to the writer and may have
                // moved.
                cellules[size_t(i)] = image->Mid(q->PosBuffer(), largeur);
            }
        } catch (...) {
            // A cell that cannot be written has no image: it is taken as
            // changed, and its write raises where it always did.
            cellules[size_t(i)].clear();
        }
    }
    return cellules;
}

// Works on cells that have just been written and copies the stored bytes back over those whose
// answer did not change. Without an original record it does nothing, and the cells stay as
// written.
void TvultarParam::RemetCellulesOrigine(char* Cellules, qint64 Taille, bool Flux) const
{
    if (FFicheOrigine == nullptr)
        return;
    const TFicheOrigine& f = *FFicheOrigine;
    const QByteArray& origine = f.Origine;
    // The two buffers start at different places: Cellules begins at the first cell, whereas a
    // stream record has something before its cells. So decalage indexes the former and debut +
    // decalage the latter.
    const qint64 debut = Flux ? DebutCellulesFlux(origine.constData(), origine.size()) : 0;
    const int nombre = FLesQuestions.Count();
    for (int i = 0; i < nombre; ++i) {
        const size_t k = size_t(i);
        // A kept cell is copied back without comparison. Any other needs both reference images,
        // and a forced one is left as written.
        const bool gardee = k < f.Gardees.size() && f.Gardees[k];
        if (!gardee && (k >= f.Lue.size() || k >= f.Base.size() || (k < f.Forcees.size() && f.Forcees[k])))
            continue;
        TVultarQuestion* q = FLesQuestions.Items(i);
        const qint64 largeur = q->GetTailleQuestion();
        if (largeur <= 0)
            continue;
        // PosQuestion counts from 0 and PosBuffer from 1, hence the subtraction in the old layout.
        const qint64 decalage = Flux ? q->PosQuestion() : q->PosBuffer() - 1;
        // The cell must lie inside both buffers. One that does not is left as written.
        if (decalage < 0 || decalage + largeur > Taille || debut + decalage + largeur > origine.size())
            continue;
        if (gardee) {
            std::memcpy(Cellules + decalage, origine.constData() + debut + decalage, size_t(largeur));
            continue;
        }
        const QByteArrayView ecrite(Cellules + decalage, largeur);
        const QByteArrayView stockee(origine.constData() + debut + decalage, largeur);
        // A computed cell is its formula's: written as computed, unless it
        // says, as stored, that there is no value.
        const bool inchangee = f.Lue[k].isEmpty() && f.Base[k].isEmpty()
                                   ? dynamic_cast<TvultarCalcul*>(q) != nullptr && ecrite != stockee &&
                                         MemeCellule(q, ecrite, stockee)
                                   : MemeCellule(q, ecrite, f.Lue[k]) || MemeCellule(q, ecrite, f.Base[k]);
        if (inchangee)
            std::memcpy(Cellules + decalage, origine.constData() + debut + decalage, size_t(largeur));
    }
}

// Cuts the stored bytes out of a record without running any question writer, in contrast to
// CellulesCourantes. An entry is empty when the record holds no complete cell for it.
std::vector<QByteArray> TvultarParam::CellulesFiche(const QByteArray& Fiche)
{
    const int nombre = FLesQuestions.Count();
    std::vector<QByteArray> cellules(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        const qint64 debut = PositionCellule(Fiche, i);
        if (debut >= 0)
            cellules[size_t(i)] = Fiche.mid(debut, FLesQuestions.Items(i)->GetTailleQuestion());
    }
    return cellules;
}

// Returns a 0-based offset into the record, or -1 when the index is out of range, the question has
// no width or the cell overruns the record. In the old layout, PosBuffer 11 with width 2 gives 10
// and needs a record of at least 12 bytes.
qint64 TvultarParam::PositionCellule(const QByteArray& Fiche, qint32 Index) const
{
    if (Index < 0 || Index >= FLesQuestions.Count())
        return -1;
    const bool flux = FVersion >= VersionFluxFusion;
    const qint64 debut = flux ? DebutCellulesFlux(Fiche.constData(), Fiche.size()) : 0;
    TVultarQuestion* q = FLesQuestions.Items(Index);
    const qint64 largeur = q->GetTailleQuestion();
    const qint64 decalage = flux ? q->PosQuestion() : q->PosBuffer() - 1;
    if (largeur <= 0 || decalage < 0 || debut + decalage + largeur > Fiche.size())
        return -1;
    return debut + decalage;
}

// Compares three states: the record as first read, the answers now in memory and the record as it
// is stored now. Notres and Leurs are flags by 0-based file position; Conflits holds 1-based
// display positions.
TvultarParam::TComparaisonFiche TvultarParam::CompareFiche(const TFicheOrigine& Fiche,
                                                           const QByteArray& Actuelle)
{
    const int nombre = FLesQuestions.Count();
    TComparaisonFiche c;
    c.Notres.assign(size_t(nombre), false);
    c.Leurs.assign(size_t(nombre), false);
    const std::vector<QByteArray> ecrites = CellulesCourantes(Fiche.Origine);
    const std::vector<QByteArray> lues = CellulesFiche(Fiche.Origine);
    const std::vector<QByteArray> actuelles = CellulesFiche(Actuelle);
    std::vector<bool> conflit(size_t(nombre), false);
    // A missing reference becomes an empty image, which MemeCellule never matches, so the question
    // counts as changed on our side.
    const auto image = [](const std::vector<QByteArray>& v, size_t k) {
        return k < v.size() ? v[k] : QByteArray();
    };
    for (int i = 0; i < nombre; ++i) {
        const size_t k = size_t(i);
        TVultarQuestion* q = FLesQuestions.Items(i);
        if (SansImage(q))
            continue;
        const QByteArray& ecrite = ecrites[k];
        const bool forcee = k < Fiche.Forcees.size() && Fiche.Forcees[k];
        // Ours when it was forced, when it cannot be written, or when it differs from both
        // references.
        c.Notres[k] =
            forcee || ecrite.isEmpty() ||
            !(MemeCellule(q, ecrite, image(Fiche.Lue, k)) || MemeCellule(q, ecrite, image(Fiche.Base, k)));
        // The plain inequality comes first because two absent cells must not count as a change,
        // and MemeCellule would call them different.
        c.Leurs[k] = actuelles[k] != lues[k] && !MemeCellule(q, actuelles[k], lues[k]);
        // The same correction made on both sides is no conflict: 1 changed to 2 by both passes,
        // while 2 against 3 is reported.
        conflit[k] = c.Notres[k] && c.Leurs[k] && !MemeCellule(q, ecrite, actuelles[k]);
    }
    for (qint32 n = 1; n <= qint32(FLesQuestions2.size()); ++n) {
        // IndexOfQuestion counts from 1, with values below 1 rejected. Going through the display
        // list gives the conflicts in the order shown, and a question not displayed is not listed.
        const qint32 i = IndexOfQuestion(FLesQuestions2[size_t(n - 1)]);
        if (i >= 1 && size_t(i) <= conflit.size() && conflit[size_t(i - 1)])
            c.Conflits.push_back(n);
    }
    return c;
}

// Loads a record into the questions. Bytes beyond TailleIndividu are ignored, and a shorter record
// is refused before any answer changes.
void TvultarParam::LitFiche(const QByteArray& Fiche)
{
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    if (Fiche.size() < t)
        throw Exception(QStringLiteral("Problème d'actualisation 0"));
    if (FVersion >= VersionFluxFusion) {
        TMemoryStream flux(Fiche.left(t));
        LoadRecordFromStream(flux);
        return;
    }
    // The old layout loads through the shared buffer, so it must be in use before the record is
    // copied into it and Actualise reads it from position 1.
    SetUseBuffer(true);
    if (!FBuffer)
        throw Exception(QStringLiteral("Problème d'actualisation 0"));
    FBuffer->Write(1, Fiche.constData(), t);
    Actualise(1);
}

// Moves the edit onto the record as now stored, keeping in memory the answers chosen in Garder.
// Origine, Lue and Base are all replaced, so later comparisons start from the new record.
void TvultarParam::ReprendFiche(TFicheOrigine& Fiche, const QByteArray& Actuelle,
                                const std::vector<bool>& Garder)
{
    const int nombre = FLesQuestions.Count();
    std::vector<std::unique_ptr<TVultarQuestion>> gardees;
    gardees.resize(size_t(nombre));
    // Copied before LitFiche, which overwrites the answers. Questions beyond the end of Garder are
    // not kept.
    for (int i = 0; i < nombre && size_t(i) < Garder.size(); ++i)
        if (Garder[size_t(i)])
            gardees[size_t(i)] = CopieReponse(*FLesQuestions.Items(i));
    LitFiche(Actuelle);
    Fiche.Origine = Actuelle.left(qMax<qint32>(TailleIndividu, 0));
    // The order matters: this image must show the answers as read, before routing can change them,
    // and Base must show them after.
    Fiche.Lue = CellulesCourantes(Fiche.Origine);
    AppliqueRoute();
    Fiche.Base = CellulesCourantes(Fiche.Origine);
    // Put back after both images are taken. Earlier, the kept answers would be part of the
    // references and would then look unchanged.
    for (int i = 0; i < nombre; ++i)
        if (gardees[size_t(i)])
            FLesQuestions.Items(i)->AssignRep(gardees[size_t(i)].get(), true);
}

// Works out, for each computed question, which questions its formula reads, and caches the result.
// The reference returned is to that cache, so a later call that rebuilds it changes its content.
const std::vector<TvultarParam::TLectureCalcul>& TvultarParam::LecturesCalculs()
{
    const int nombre = FLesQuestions.Count();
    // Indexed by file position and empty for questions that are not computed. Its length makes a
    // change in the number of questions invalidate the cache too.
    std::vector<QString> formules(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i)
        if (auto* calcul = dynamic_cast<const TvultarCalcul*>(FLesQuestions.Items(i)))
            formules[size_t(i)] = calcul->Formule();
    // Brings the screen index up to date before FEcrans is copied and compared.
    if (FUseLink)
        IndexeEcrans();
    const std::vector<qint32> ecrans = FUseLink ? FEcrans : std::vector<qint32>();
    // The cache holds while the formulas, the link mode, the screens and the display order are all
    // unchanged. The four-iterator form of std::equal also rejects lists of different lengths.
    if (FLecturesValides && FLecturesLien == FUseLink && FLecturesFormules == formules &&
        FLecturesEcrans == ecrans &&
        std::equal(FLecturesAffichage.begin(), FLecturesAffichage.end(), FLesQuestions2.begin(),
                   FLesQuestions2.end()))
        return FLecturesCalculs;

    QHash<const TVultarQuestion*, qint32> index;
    index.reserve(nombre);
    for (int i = 0; i < nombre; ++i)
        index.insert(FLesQuestions.Items(i), i);
    const auto affichees = qint32(FLesQuestions2.size());
    const qint32 positions = qMin(FNbChamps, affichees);
    const qint32 nbEcrans = FUseLink ? qint32(ecrans.size()) : positions;
    // A formula may name a position or a screen, and each has its own limit. With 12 positions and
    // 5 screens in link mode, 8 exists as a position but not as a screen.
    const TQuestionExiste existe = [positions, nbEcrans](qint32 n, bool ecran) {
        return n >= 1 && n <= (ecran ? nbEcrans : positions);
    };
    std::vector<TLectureCalcul> lectures(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        if (formules[size_t(i)].isEmpty())
            continue;
        const TEntreesFormule entrees = EntreesFormule(*this, formules[size_t(i)]);
        TLectureCalcul& l = lectures[size_t(i)];
        l.Horloge = entrees.Horloge;
        l.Refusee = !RefusFormuleCalculee(formules[size_t(i)], existe).isEmpty();
        // A question read by the formula but absent from the file list is dropped, so each index
        // kept is valid for the vectors sized on that list.
        for (const TVultarQuestion* q : entrees.Questions)
            if (const qint32 k = index.value(q, -1); k >= 0)
                l.Lues.push_back(k);
        std::sort(l.Lues.begin(), l.Lues.end());
    }
    // Result and keys are stored together at the end, so an exception during the analysis leaves
    // the previous cache consistent.
    FLecturesCalculs = std::move(lectures);
    FLecturesAffichage.assign(FLesQuestions2.begin(), FLesQuestions2.end());
    FLecturesEcrans = ecrans;
    FLecturesFormules = std::move(formules);
    FLecturesLien = FUseLink;
    FLecturesValides = true;
    return FLecturesCalculs;
}

// Finds the computed questions reached by a change, directly or through other computed questions.
// If question 0 changed, 1 reads 0 and 2 reads 1, the result is false, true, true: a changed
// question is not itself marked unless it also follows one.
std::vector<bool> TvultarParam::CalculsSuivants(const std::vector<bool>& Changees,
                                                const std::vector<bool>& Renouveles, bool Horloge)
{
    const std::vector<TLectureCalcul>& lectures = LecturesCalculs();
    const size_t nombre = lectures.size();
    // Flags beyond the end of a vector read as false, so callers may pass shorter or empty ones.
    const auto drapeau = [](const std::vector<bool>& v, size_t i) { return i < v.size() && v[i]; };
    // Who reads each question: what follows a change is found from it.
    std::vector<std::vector<qint32>> lecteurs(nombre);
    std::vector<bool> suit(nombre, false);
    std::vector<size_t> aVoir;
    for (size_t i = 0; i < nombre; ++i) {
        auto* calcul = dynamic_cast<TvultarCalcul*>(FLesQuestions.Items(int(i)));
        // A refused formula is not registered as a reader, so no change can mark it.
        if (calcul == nullptr || lectures[i].Refusee)
            continue;
        for (qint32 k : lectures[i].Lues)
            lecteurs[size_t(k)].push_back(qint32(i));
        // These start the propagation themselves: questions declared renewed and, if Horloge is
        // set, formulas that read the clock and whose moment is not yet taken.
        if (drapeau(Renouveles, i) || (Horloge && lectures[i].Horloge && !calcul->MomentPris())) {
            suit[i] = true;
            aVoir.push_back(i);
        }
    }
    // Each question is expanded once, which ends the loop even when formulas refer to each other
    // in a circle.
    std::vector<bool> vue(nombre, false);
    for (size_t i = 0; i < nombre; ++i)
        if (drapeau(Changees, i))
            aVoir.push_back(i);
    while (!aVoir.empty()) {
        const size_t i = aVoir.back();
        aVoir.pop_back();
        if (vue[i])
            continue;
        vue[i] = true;
        for (qint32 lecteur : lecteurs[i])
            if (!suit[size_t(lecteur)]) {
                suit[size_t(lecteur)] = true;
                aVoir.push_back(size_t(lecteur));
            }
    }
    return suit;
}

// Narrows the result of CalculsSuivants by computing each candidate and comparing its cell with
// the stored one. A formula whose inputs changed but which still gives 12 where 12 is stored is
// not renewed. As a side effect, the questions found to be kept are reloaded from Fiche.
std::vector<bool> TvultarParam::CalculsRenouveles(const QByteArray& Fiche, const std::vector<bool>& Gardables,
                                                  const std::vector<bool>& Changees,
                                                  const std::vector<bool>& Renouveles, bool Horloge)
{
    std::vector<bool> suit = CalculsSuivants(Changees, Renouveles, Horloge);
    const std::vector<TLectureCalcul>& lectures = LecturesCalculs();
    const int nombre = FLesQuestions.Count();
    const auto drapeau = [](const std::vector<bool>& v, size_t i) { return i < v.size() && v[i]; };
    // Without a record there is nothing to compare, so each candidate stays renewed.
    if (Fiche.isEmpty())
        return suit;
    // Display order first, as data entry computes; then any computed
    // question the display does not show.
    QHash<const TVultarQuestion*, qint32> index;
    index.reserve(nombre);
    for (int i = 0; i < nombre; ++i)
        index.insert(FLesQuestions.Items(i), i);
    std::vector<qint32> ordre;
    std::vector<bool> range(size_t(nombre), false);
    for (TVultarQuestion* q : FLesQuestions2)
        if (const qint32 i = index.value(q, -1); i >= 0 && !range[size_t(i)]) {
            range[size_t(i)] = true;
            ordre.push_back(i);
        }
    for (int i = 0; i < nombre; ++i)
        if (!range[size_t(i)])
            ordre.push_back(i);
    const bool flux = FVersion >= VersionFluxFusion;
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    // Each one renewed is put back as it was once the others are decided:
    // only the cells kept change here.
    std::vector<std::pair<TvultarCalcul*, std::unique_ptr<TVultarQuestion>>> remises;
    for (const qint32 i : ordre) {
        const size_t k = size_t(i);
        auto* calcul = dynamic_cast<TvultarCalcul*>(FLesQuestions.Items(i));
        // Questions that may not be kept and dynamic ones retain the flag CalculsSuivants gave
        // them.
        if (calcul == nullptr || !drapeau(Gardables, k) || calcul->Dynamique)
            continue;
        const qint64 position = PositionCellule(Fiche, i);
        if (position < 0)
            continue;
        // The stored value is loaded at once, so formulas later in the order compute from it.
        if (!suit[k]) {
            LitCelluleFiche(i, Fiche);
            continue;
        }
        // Declared renewed: the clock and chance are not drawn to compare.
        if (drapeau(Renouveles, k) || (k < lectures.size() && lectures[k].Horloge))
            continue;
        const qint64 largeur = calcul->GetTailleQuestion();
        std::unique_ptr<TVultarQuestion> avant = CopieReponse(*calcul);
        // Lets the writer compute the value instead of holding the record's, the state
        // TientCalculsSaufSuivants sets with true.
        calcul->SetValeurFiche(false);
        Attacher(*calcul);
        // Its cell as the store writes it: the record's writer computes it.
        QByteArray ecrite;
        try {
            if (flux) {
                TMemoryStream s;
                calcul->SaveRecordStream(s);
                ecrite = s.Data();
            } else {
                TGrosArray image(qMax<qint64>(t, 1));
                image.Fill(0);
                qint64 pos = calcul->PosBuffer();
                // When the cell does not fit, ecrite stays empty, matches nothing, and the
                // question remains renewed.
                if (pos >= 1 && pos - 1 + largeur <= t) {
                    calcul->Met(pos, image);
                    ecrite = image.Mid(calcul->PosBuffer(), largeur);
                }
            }
        } catch (...) {
            // A cell that cannot be written is renewed: its write raises
            // where it always did.
            ecrite.clear();
        }
        // The slice is within bounds because PositionCellule returned an offset for this cell.
        if (MemeCellule(calcul, ecrite, QByteArrayView(Fiche).sliced(position, largeur))) {
            suit[k] = false;
            LitCelluleFiche(i, Fiche);
            continue;
        }
        // The new value stays in place until the loop ends, so formulas that read this question
        // are tested against it.
        remises.emplace_back(calcul, std::move(avant));
    }
    for (auto& [calcul, avant] : remises)
        if (avant)
            calcul->AssignRep(avant.get(), true);
    return suit;
}

// Marks each computed question to hold its recorded value, except those that the changes really
// alter. Clock formulas are not started here, since Horloge is false and nothing is declared
// renewed.
void TvultarParam::TientCalculsSaufSuivants(const std::vector<bool>& Changees)
{
    std::vector<bool> gardables(size_t(qMax(FLesQuestions.Count(), 0)), true);
    const std::vector<bool> suivent = CalculsRenouveles(FicheLue(), gardables, Changees, {}, false);
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(FLesQuestions.Items(i)))
            calcul->SetValeurFiche(!(size_t(i) < suivent.size() && suivent[size_t(i)]));
}

// Loads one question's answer from a record and leaves the others alone. It does nothing if the
// record has no complete cell at that index.
void TvultarParam::LitCelluleFiche(qint32 Index, const QByteArray& Fiche)
{
    const qint64 debut = PositionCellule(Fiche, Index);
    if (debut < 0)
        return;
    struct Muettes
    {
        bool& drapeau;
        bool avant;
        ~Muettes() { drapeau = avant; }
    } muettes{FAnnexesMuettes, FAnnexesMuettes};
    FAnnexesMuettes = true;
    TVultarQuestion* q = FLesQuestions.Items(Index);
    Attacher(*q);
    const qint64 largeur = q->GetTailleQuestion();
    if (FVersion >= VersionFluxFusion) {
        // A stream cell can be read by itself, so just its own bytes are passed.
        TMemoryStream flux(Fiche.mid(debut, largeur));
        q->LoadRecordStream(flux);
        return;
    }
    // The old layout reads a cell at its place in a whole record.
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    TGrosArray image(qMax<qint64>(t, 1));
    image.Fill(0);
    image.Write(1, Fiche.constData(), qMin<qint64>(Fiche.size(), t));
    qint64 pos = q->PosBuffer();
    q->Recup(pos, image, FVersion);
}

// Returns, for each number N, the computed question whose whole formula is SN, at index N - 1, or
// null where there is none. The pointers stay owned by the questionnaire.
std::vector<TVultarQuestion*> TvultarParam::CalculsDesScores()
{
    std::vector<TVultarQuestion*> calculs(size_t(qMax(NbVraiChamps(), 0)), nullptr);
    // Nine digits at most, so the number always fits a 32-bit integer. The anchors reject longer
    // formulas such as "S1+S2".
    static const QRegularExpression score(QStringLiteral("^S([0-9]{1,9})$"));
    for (TVultarQuestion* q : FLesQuestions2) {
        auto* calcul = dynamic_cast<TvultarCalcul*>(q);
        if (calcul == nullptr || calcul->Dynamique || calcul->GetTailleQuestion() == 0)
            continue;
        const QString formule = FormuleEvaluee(calcul->Formule());
        // Case and blanks are removed before matching, so " s 12 " is read as S12 and fills index
        // 11.
        const QRegularExpressionMatch m = score.match(SupprimeBlancsEtRetours(MajusculeSansAccent(formule)));
        const qint32 ecran = m.hasMatch() ? m.captured(1).toInt() : 0;
        // S0 and numbers beyond the list are ignored. When two questions have the same formula,
        // the first in display order is kept.
        if (ecran >= 1 && size_t(ecran) <= calculs.size() && calculs[size_t(ecran - 1)] == nullptr)
            calculs[size_t(ecran - 1)] = calcul;
    }
    return calculs;
}
