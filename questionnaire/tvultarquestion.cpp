/*
 * Supplies the behaviour every question kind falls back on: answer state, record cells, scores,
 * routing, renaming of added labels and copying. The status byte `TypeRep` and the flags `Fnc`,
 * `FNSP` and `Repondu` describe one state together, while the typed value stays in the subclass
 * and is reached through the GetAs... getters. Routing and checks are written against those
 * getters, so a subclass overriding them gets both without further code. When the owner works from
 * a shared buffer, `LecturePropriete` refreshes the answer by calling the subclass's `Recup`. Many
 * virtuals here are neutral: they do nothing or return a fixed value.
 */
#include "questionnaire/tvultarquestion.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "platform/clock.h"
#include "platform/tstream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarquali.h"

TVultarQuestion::TVultarQuestion() = default;
TVultarQuestion::~TVultarQuestion() = default;

void TVultarQuestion::Setnc(bool Value)
{
    // `Fnc` still holds the previous state here, so a call on a question already not concerned
    // clears `FNSP` even when the value does not change.
    if (Fnc)
        FNSP = false;
    if (Value != Fnc) {
        Fnc = Value;
        if (Value) {
            TypeRep = StatutRep::NonConcerne;
            Repondu = false;
        }
    }
}

// "No answer" and "not concerned" exclude each other, so setting the first drops the second.
// Passing false lowers `FNSP` alone.
void TVultarQuestion::SetNSP(bool Value)
{
    FNSP = Value;
    if (Value) {
        Fnc = false;
        TypeRep = StatutRep::SansReponse;
        Repondu = false;
    }
}

bool TVultarQuestion::NouvelleStructure() const
{
    if (FOwner)
        return FOwner->Version() > 22;
    // `FVersQLu` starts at 4, so a question without owner that has read no definition counts as
    // the new layout.
    return FVersQLu > 3;
}

TGUID TVultarQuestion::GetIdQuestion()
{
    // The new identifier is stored, so later calls return the same one.
    if (FIDQuestion.D1 == 0)
        FIDQuestion = TGUID::NewGuid();
    return FIDQuestion;
}

quint32 TVultarQuestion::GetTailleQuestion()
{
    return fTailleQuestion;
}

bool TVultarQuestion::MetReponse(QString&)
{
    return true;
}

void TVultarQuestion::SetString(const QString&) {}
void TVultarQuestion::SetEditText(const QString&) {}
void TVultarQuestion::AssignType(const TVultarQuestion*) {}
void TVultarQuestion::AssignRep(const TVultarQuestion*, bool) {}
void TVultarQuestion::SignaleErreur(const QString&) {}

bool TVultarQuestion::ReponduRep(qint32)
{
    return false;
}

void TVultarQuestion::LoadRecordStream(TStream&) {}
void TVultarQuestion::SaveRecordStream(TStream&) {}

void TVultarQuestion::Recup(qint64&, const TGrosArray&, qint32)
{
    // Only the flags are reset: `pos` does not advance, as this class has no cell of its own.
    Repondu = false;
    Fnc = false;
    FNSP = false;
}

void TVultarQuestion::Met(qint64&, TGrosArray&) {}

void TVultarQuestion::SaveEnrichissement(TStream& Flx)
{
    // A zero length is an empty block, which `LoadEnrichissement` passes over by reading just
    // these four bytes.
    StreamWriteInt32(Flx, 0);
}

void TVultarQuestion::LoadEnrichissement(TStream& Flx)
{
    const qint32 n = StreamReadInt32(Flx);
    if (n > 0)
        PositionneFinBloc(Flx, Flx.Position() + n);
}

void TVultarQuestion::RazData()
{
    SetTypeRep(StatutRep::NonConcerne);
    // The members are tested directly because `QuestionData()` and `ReponsesData()` would create
    // empty objects.
    if (FQuestionData)
        FQuestionData->RazData();
    if (FReponsesData)
        FReponsesData->RazData();
}

void TVultarQuestion::LecturePropriete()
{
    if (!FOwner || !FOwner->UseBuffer() || !FOwner->UseOptimChargement())
        return;
    // Reads again only when the buffer is newer than the last read; the date starts at 0.0, so a
    // first read goes through.
    if (!(FDateLectBuffer < FOwner->DateBuffer()))
        return;
    const TGrosArray* buffer = FOwner->Buffer();
    if (!buffer)
        return;
    FDateLectBuffer = Now();
    // `Recup` advances the position it is given, so it works on a copy and `FPosBuffer` keeps
    // pointing at the start of the cell.
    qint64 pos = FPosBuffer;
    Recup(pos, *buffer, FOwner->Version());
}

// ---- scores -----------------------------------------------------------------

double TVultarQuestion::Score(qint32 x) const
{
    if (x < 1 || x > FLesScores.Count())
        return 0.0;
    return FLesScores.GetReel(x - 1);
}

bool TVultarQuestion::IsScoreVierge(qint32 NoRep) const
{
    if (NoRep < 1 || NoRep > FLesScores.Count())
        return true;
    return FLesScores.GetReel(NoRep - 1) == ScoreVierge;
}

void TVultarQuestion::SetScoreVierge(qint32 NoRep)
{
    if (NoRep >= 1 && NoRep <= FLesScores.Count())
        FLesScores.SetReel(NoRep - 1, ScoreVierge);
}

void TVultarQuestion::SetLesScore(qint32 x, double Value)
{
    // Pads with 0.0 up to the number of labels before writing: with five labels and an empty list,
    // x = 3 adds five zeros, then sets index 2. An x outside the list is ignored.
    const qint32 n = Getreponses().Count();
    while (FLesScores.Count() < n)
        FLesScores.Add(0.0);
    if (x >= 1 && x <= FLesScores.Count())
        FLesScores.SetReel(x - 1, Value);
}

double TVultarQuestion::GetScoreMax()
{
    // Starting from 0 keeps the result from going below it: scores of -5 and -2 give 0 here and -5
    // in `GetScoreMin`. Blank scores are skipped.
    double m = 0.0;
    for (double s : FLesScores)
        if (s != ScoreVierge && s > m)
            m = s;
    return m;
}

double TVultarQuestion::GetScoreMin()
{
    double m = 0.0;
    for (double s : FLesScores)
        if (s != ScoreVierge && s < m)
            m = s;
    return m;
}

// ---- routing and checks -------------------------------------------------------

qint32 TVultarQuestion::QSuivante(qint32 Actu)
{
    // Tries the path of the chosen answer, then the question's own path, then the next number.
    // Only the first path of a list is used.
    try {
        const TRepQuali q = GetAsQuali();
        const auto nbListes = qint32(ChemineR.size());
        if (q.nb == 1) {
            const qint32 c = q.Rep[1];
            if (c >= 1 && c <= nbListes && !ChemineR[size_t(c - 1)].empty()) {
                const quint16 ou = ChemineR[size_t(c - 1)].front().ou;
                // A target of 0 means no jump, and the question's own path is tried next.
                if (ou != 0)
                    return ou;
            }
        } else if (q.nb > 1) {
            int trouves = 0;
            qint32 cible = 0;
            for (qint32 k = 1; k <= qMin(q.nb, TRepQuali::Max); ++k) {
                const qint32 c = q.Rep[size_t(k)];
                if (c >= 1 && c <= nbListes && !ChemineR[size_t(c - 1)].empty()) {
                    ++trouves;
                    cible = ChemineR[size_t(c - 1)].front().ou;
                }
            }
            // Several answers route only if exactly one has a path: with 2, 4 and 5 chosen and
            // only 4 leading to 12, the result is 12. Two answers with paths fall through, even
            // when both have the same target.
            if (trouves == 1)
                return cible;
        }
        if (!ChemineQ.empty())
            return ChemineQ.front().ou;
        return Actu + 1;
    } catch (const std::exception&) {
        // A failure while reading the answer keeps the respondent on the current question.
        return Actu;
    }
}

bool TVultarQuestion::VerifierRep(const QString&, qint32 i, const QString& s)
{
    // Without an answer only "<>" holds, whatever `i` is.
    if (Fnc || GetNSP())
        return s == u"<>";
    // Equality compares the integer form of the answer, the order operators its real form.
    if (s == u"=")
        return i == GetAsInteger();
    if (s == u"<>")
        return i != GetAsInteger();
    if (s == u">")
        return GetAsreal() > i;
    if (s == u"<")
        return GetAsreal() < i;
    if (s == u">=")
        return GetAsreal() >= i;
    if (s == u"<=")
        return GetAsreal() <= i;
    // An unknown operator does not block: the check passes.
    return true;
}

// ---- labels and enrichments ---------------------------------------------------

bool TVultarQuestion::QualiUnique() const
{
    const auto* q = dynamic_cast<const TvultarQuali*>(this);
    return q && q->NbrRep == 1;
}

void TVultarQuestion::AjouteEnrichissement(const QString& S)
{
    // Both lists grow together, which keeps `GetNbRepSansEnrichi` right. Tested before adding, the
    // limit lets the labels reach 251; beyond that the text is dropped silently.
    if (FReponses.Count() <= 250) {
        LesEnrichi.Add(S);
        FReponses.Add(S);
    }
}

bool TVultarQuestion::ModifierEnrichissement(const QString& old, const QString& nouveau)
{
    // Refuses a text already among the labels, so the lookups by text stay unambiguous.
    if (FReponses.IndexOf(nouveau) >= 0)
        return false;
    const int e = LesEnrichi.IndexOf(old);
    if (e < 0)
        return false;
    LesEnrichi.Put(e, nouveau);
    const int r = FReponses.IndexOf(old);
    if (r < 0)
        return false;
    FReponses.Put(r, nouveau);
    return true;
}

bool TVultarQuestion::egal(TVultarQuestion* other)
{
    // Compares record size and type code only, not texts or answers.
    return other && GetTailleQuestion() == other->GetTailleQuestion() && TypeQuestion == other->TypeQuestion;
}

void TVultarQuestion::BornesChemins(quint16& mini, quint16& maxi) const
{
    // Starting from the opposite extremes lets the first target replace both: 12, 5 and 30 give 5
    // and 30.
    mini = 65535;
    maxi = 0;
    auto voir = [&](const Tchemine& c) {
        mini = qMin(mini, c.ou);
        maxi = qMax(maxi, c.ou);
    };
    for (const Tchemine& c : ChemineQ)
        voir(c);
    for (const auto& liste : ChemineR)
        for (const Tchemine& c : liste)
            voir(c);
}

// ---- copy -------------------------------------------------------------------

void TVultarQuestion::Assign(const TVultarQuestion* source)
{
    // Copies definition and answer state, but sets neither the type code, the identifier nor the
    // owner, which remain the target's.
    if (!source || source == this)
        return;
    auto* src = const_cast<TVultarQuestion*>(source); // getters fill caches only
    NumeroUnique = src->NumeroUnique;
    Dek1 = src->Dek1;
    Dek2 = src->Dek2;
    Dek3 = src->Dek3;
    Dek4 = src->Dek4;
    Dekn1 = src->Dekn1;
    Dekn2 = src->Dekn2;
    LesEnrichi.Assign(src->LesEnrichi);
    frepc.Assign(src->frepc);
    ftitc.Assign(src->ftitc);
    dekDiv = src->dekDiv;
    ChemineR = src->ChemineR;
    ChemineQ = src->ChemineQ;
    lookUpFrom = src->lookUpFrom;
    LookUpTo = src->LookUpTo;
    LookUpTable = src->LookUpTable;
    TypeTableau = src->TypeTableau;
    TypeTheme = src->TypeTheme;
    // Goes through the virtual getter, as a subclass may work out its size instead of storing it.
    fTailleQuestion = src->GetTailleQuestion();
    CorTaille = src->CorTaille;
    FReponses.Assign(src->FReponses);
    FTitre.Assign(src->FTitre);
    FenAide.Assign(src->FenAide);
    FTableau.Assign(src->FTableau);
    FTheme.Assign(src->FTheme);
    Image = src->Image;
    QueScore = src->QueScore;
    ImageLocal = src->ImageLocal;
    // The stored texts are copied, constant references included, so that the
    // copy still follows later changes of the constants.
    FInfSt = src->FInfSt;
    FCorrection = src->FCorrection;
    AssignStx(src);
    FLesScores.Assign(src->FLesScores);
    TypeRep = src->TypeRep;
    DebutEnr = src->DebutEnr;
    LeNbDeRep = src->LeNbDeRep;
    CanModified = src->CanModified;
    LibCourt = src->LibCourt;
    Fnc = src->Fnc;
    FNSP = src->FNSP;
    Repondu = src->Repondu;
    regroupe = src->regroupe;
    Leformat = src->Leformat;
    FStatut = src->FStatut;
    AssignTags(src);
}
