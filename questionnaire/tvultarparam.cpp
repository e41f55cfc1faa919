/*
 * Carries a questionnaire from closed to open and back, and keeps two views of its questions in
 * step: FLesQuestions owns them in file order, while FLesQuestions2 holds bare pointers in display
 * order. Adding or removing a question here means changing both lists, correcting FNbChamps and
 * calling InvalideQuestions, so that whatever was indexed from the old lists is rebuilt. Pointers
 * leave FLesQuestions2 before their objects are freed, because it would otherwise point at dead
 * questions. The memo and metadata stores come from a host callback or from factories shared by
 * the whole process; they are opened once the questions are loaded and closed once these are gone.
 */
#include "questionnaire/tvultarparam.h"

#include "base/numberfunctions.h"
#include "base/trd_dv_ltag.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/fluxfiche.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarlisttvq.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualieclate.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"

namespace {

// The static lives inside the function so that it is built at first use: a library may install its
// factory during program start-up whatever the order in which other statics are built.
// GetObjMemoText tests the factory before calling it.
TFabriqueObjMemoText& FabriqueMemo()
{
    static TFabriqueObjMemoText fabrique;
    return fabrique;
}

TFabriqueObjMetaDatas& FabriqueMeta()
{
    static TFabriqueObjMetaDatas fabrique;
    return fabrique;
}

TLeCalcule& FonctionsFormule()
{
    static TLeCalcule fonctions = FormulaFunctions;
    return fonctions;
}

} // namespace

// Takes effect for every questionnaire of the process, but only for stores made afterwards; a
// store already held is not replaced.
void TvultarParam::SetFabriquesObjInterne(TFabriqueObjMemoText memo, TFabriqueObjMetaDatas meta)
{
    FabriqueMemo() = std::move(memo);
    FabriqueMeta() = std::move(meta);
}

void TvultarParam::SetFonctionsFormule(TLeCalcule fonctions)
{
    FonctionsFormule() = fonctions ? fonctions : FormulaFunctions;
}

// Members are built in declaration order, so TVultarInfoUser receives `this` before later members
// such as FLesQuestions exist. That is why Init is called from the body, when they all do.
TvultarParam::TvultarParam()
    : FConstantes(std::make_unique<TConstantesVultar>()), FInfoUser(std::make_unique<TVultarInfoUser>(this))
{
    FInfoUser->Init();
}

TvultarParam::~TvultarParam()
{
    // Fermer turns its failures into exceptions, and one leaving a destructor would end the
    // program.
    try {
        SetEstOuvert(false);
    } catch (...) {
        // A destructor has nobody to report to; what could be freed was.
    }
    // The stores were closed by Fermer unless cached. Releasing frees only a store this object
    // owns; a host's store is merely forgotten.
    ReleaseObjMemoText();
    ReleaseObjMetaDatas();
    // Questions refer to syntax items and side stores: they go first.
    FLesQuestions2.clear();
    FLesQuestions.Clear();
}

// ---- state -----------------------------------------------------------------

void TvultarParam::SetEstOuvert(bool Value)
{
    // Setting the state already held does nothing, so an open questionnaire is not loaded a second
    // time. Ouvrir can return with FEstOuvert still false when there is no file, so a caller has
    // to look at EstOuvert afterwards.
    if (Value == FEstOuvert)
        return;
    if (Value)
        Ouvrir();
    else
        Fermer();
}

void TvultarParam::Ouvrir()
{
    SetUseLink(false);
    FEnOuverture = true;
    FObjMetaDatasCached = false;
    // Lowers the flag on every way out, early returns and exceptions included. Left raised, it
    // would make GetObjMemoText drop its store at ordinary calls when memo stores are not in use.
    struct FinOuverture
    {
        bool& drapeau;
        ~FinOuverture() { drapeau = false; }
    } fin{FEnOuverture};

    ChargerRedressement();
    // An old-layout file is refused by the stream reader after it read the
    // whole file: its records are then read from those bytes.
    TMemoryStream image;
    bool lu = false;
    // When the stream layout is refused, `lu` tells where the old layout is read from: true, the
    // bytes already in `image`; false, the file itself, opened below if it exists.
    if (!OuvrirFlux(image, lu)) {
        std::unique_ptr<TFileStream> fichier;
        if (!lu) {
            // No file: the questionnaire stays closed (an annex's structure
            // file is sought at every opening and is often absent).
            const QString chemin = ResolveExistingPath(GetNomFichier());
            if (chemin.isEmpty())
                return;
            // A file that exists but cannot be opened is treated like an absent one: the
            // questionnaire stays closed and nothing is raised.
            try {
                fichier = std::make_unique<TFileStream>(chemin, TFileStream::fmOpenRead);
            } catch (const Exception&) {
                return;
            }
        }
        try {
            if (fichier)
                ChargerAncien(*fichier);
            else
                ChargerAncien(image);
        } catch (...) {
            // A file that cannot be read leaves no half-read questions behind:
            // the next opening would add to them.
            FBuffer.reset();
            FLesQuestions2.clear();
            InvalideQuestions();
            FLesQuestions.Clear();
            FNbChamps = 0;
            throw;
        }
        // The file handle and the bytes in memory are given up before the short labels and the
        // syntax file are read.
        fichier.reset();
        image.Clear();
        FEstOuvert = true;
        ChargerLibellesCourts(false);
        if (FStx) {
            // FStx is already true here, so setting true alone would hand the setter the value it
            // holds; going through false makes both calls real changes.
            SetFichierStx(false);
            SetFichierStx(true);
        }
    }
    // The getters are used rather than the fields, so that the host is asked and a missing store
    // is made now. FEnOuverture is still raised, which lets GetObjMemoText drop a store kept from
    // an earlier opening when this questionnaire does not use one.
    if (FEstOuvert) {
        if (auto* memo = GetObjMemoText())
            memo->Open();
        if (auto* meta = GetObjMetaDatas())
            meta->Open();
    }
}

// Frees the questions, then closes the stores that are not cached. Whatever fails, FEstOuvert ends
// false and the caller receives an Exception with a message fit to show.
void TvultarParam::Fermer()
{
    // While this is raised GetObjMemoText makes no new store, so a question asking for its memo as
    // it goes does not bring one back.
    FEnFermeture = true;
    struct FinFermeture
    {
        bool& drapeau;
        ~FinFermeture() { drapeau = false; }
    } fin{FEnFermeture};

    try {
        FBuffer.reset();
        SetUseBuffer(false);
        try {
            FLesQuestions2.clear();
            OublieReponsesEcartees();
            InvalideQuestions();
            // Questions made by Eclater are appended after the one they come from, so going from
            // the end frees them before the question their Origine points to.
            while (FLesQuestions.Count() > 0) {
                try {
                    FLesQuestions.Delete(FLesQuestions.Count() - 1);
                } catch (...) {
                    // One question failing to go must not keep the others.
                }
            }
            FNbChamps = 0;
            if (FListeQuestionsStatut)
                FListeQuestionsStatut->Clear();
            FEstOuvert = false;
            FLibCourt = false;
        } catch (...) {
            FEstOuvert = false;
            throw Exception(QStringLiteral("Problème de libération des questions"));
        }
        // The field is read directly because the getter could call the host or make a store just
        // to close it. A cached store stays open for its next use.
        if (FObjMemoText && !FObjMemoTextCached)
            FObjMemoText->Close();
        if (FObjMetaDatas && !FObjMetaDatasCached)
            FObjMetaDatas->Close();
    } catch (const Exception& e) {
        FEstOuvert = false;
        // The inner failure is recognised by its text and passed on as it is; any other is
        // replaced by a message naming the questionnaire. The two literals must therefore stay
        // identical.
        if (e.Message() == QStringLiteral("Problème de libération des questions"))
            throw;
        throw Exception(QStringLiteral("Problème de fermeture de %1").arg(FNom));
    } catch (...) {
        FEstOuvert = false;
        throw Exception(QStringLiteral("Problème de fermeture de %1").arg(FNom));
    }
}

// Keeps the path without its extension: "etude.p" is held as "etude". Ignored while open, because
// the names of the questionnaire file and of its side files are all derived from FNom.
void TvultarParam::SetNom(const QString& Value)
{
    const QString nom = ChangeFileExt(Value, QString());
    if (FEstOuvert || nom == FNom)
        return;
    FNom = nom;
}

// A different extension means a different file, so the questionnaire is closed first. An empty
// value gives "p" and ".q" gives "q". The comparison uses the value as received and minds case:
// ".p" given when "p" is held still closes.
void TvultarParam::SetExtension(const QString& Value)
{
    if (Value == FExtension)
        return;
    SetEstOuvert(false);
    QString extension = Value.isEmpty() ? QStringLiteral("p") : Value;
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    FExtension = extension;
}

QString TvultarParam::GetNomFichier() const
{
    return FNom + QLatin1Char('.') + FExtension;
}

// Empty for a questionnaire without a name, where GetNomFichier would return a dot and the
// extension alone.
QString TvultarParam::NomFichierAnnexe(const QString& extension) const
{
    return FNom.isEmpty() ? QString() : FNom + QLatin1Char('.') + extension;
}

void TvultarParam::SetRedressement(const QString& Value)
{
    if (Value == FRedresse)
        return;
    FRedresse = Value;
    ChargerRedressement();
}

// Starts from an empty list, so a blank path or a missing file leaves no coefficients. Trailing
// spaces and control characters (codes up to 32) are cut from the path first. Each line adds one
// entry, so coefficient i stands for line i of the file.
void TvultarParam::ChargerRedressement()
{
    LeRed.Clear();
    QString chemin = FRedresse;
    while (!chemin.isEmpty() && chemin.back().unicode() <= 32)
        chemin.chop(1);
    if (chemin.isEmpty() || !FileExists(chemin))
        return;
    TStringList lignes;
    lignes.LoadFromFile(chemin);
    for (int i = 0; i < lignes.Count(); ++i)
        LeRed.Add(ChaineVersReel(lignes.Strings(i)));
}

// Switching either way puts the display order back to the file order, which undoes any rotation.
// The set of questions does not change, so InvalideEcrans is enough and the list of
// sub-questionnaires stays valid.
void TvultarParam::SetGereStx(bool Value)
{
    if (Value == FGere)
        return;
    FGere = Value;
    FLesQuestions2.clear();
    InvalideEcrans();
    for (int i = 0; i < FLesQuestions.Count(); ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        q->NumeroL2 = i;
        q->NumGr = -1;
        FLesQuestions2.push_back(q);
    }
}

void TvultarParam::SetLibCourt(bool Value)
{
    if (Value == FLibCourt)
        return;
    FLibCourt = Value;
    try {
        // The flag is already changed at this point: a failure below leaves LibCourt at its new
        // value.
        for (int i = 0; i < FLesQuestions.Count(); ++i)
            FLesQuestions.Items(i)->LibCourt = Value;
        ChargerLibellesCourts(true);
    } catch (const Exception&) {
        // Short labels are a convenience: the long ones stay usable.
    }
}

void TvultarParam::ActiveBuffer()
{
    FUseBuffer = true;
    FDateBuffer = Now();
}

// The computation options reach the closed questions only when they change:
// setting the value already held leaves each question's own setting.
void TvultarParam::SetCalcSiManquante(bool Value)
{
    if (Value == fCalcSiManquante)
        return;
    // The value is kept as well as passed on, because AjouteVraiChamps gives it to closed
    // questions added later.
    fCalcSiManquante = Value;
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (auto* q = dynamic_cast<TvultarQuali*>(FLesQuestions.Items(i)))
            q->CalcSiManquante = Value;
}

void TvultarParam::SetCalcSiFaux(bool Value)
{
    if (Value == fCalcSiFaux)
        return;
    fCalcSiFaux = Value;
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (auto* q = dynamic_cast<TvultarQuali*>(FLesQuestions.Items(i)))
            q->CalcSiFaux = Value;
}

void TvultarParam::SetTypeCalcul(qint32 Value)
{
    if (Value == fTypeCalcul)
        return;
    fTypeCalcul = Value;
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (auto* q = dynamic_cast<TvultarQuali*>(FLesQuestions.Items(i)))
            q->TypeCalcul = Value;
}

// Works in two passes, so that a mismatch found at the last question leaves every score rule
// untouched. The two questionnaires must have the same number of questions, closed questions at
// the same places and as many scores in each.
void TvultarParam::CopieReglesScores(const TvultarParam& Modele)
{
    const qint32 n = NbQuestionsFichier();
    if (Modele.NbQuestionsFichier() != n)
        return;
    for (qint32 i = 0; i < n; ++i) {
        const auto* source = dynamic_cast<const TvultarQuali*>(Modele.QuestionFichierLue(i));
        // The checking pass looks through QuestionFichierLue, which leaves the state of a partial
        // read known; the copying pass uses QuestionFichier because it changes the question.
        const auto* cible = dynamic_cast<const TvultarQuali*>(QuestionFichierLue(i));
        if ((source == nullptr) != (cible == nullptr) ||
            (source != nullptr && source->FLesScores.Count() != cible->FLesScores.Count()))
            return;
    }
    // The cast of the model's question cannot give null here: the first pass established that it
    // is closed wherever this one is.
    for (qint32 i = 0; i < n; ++i)
        if (auto* cible = dynamic_cast<TvultarQuali*>(QuestionFichier(i)))
            cible->CopieRegleScore(*dynamic_cast<const TvultarQuali*>(Modele.QuestionFichierLue(i)));
}

void TvultarParam::SetAutoCreateFichierExterne(bool Value)
{
    FAutoCreateMemoText = Value;
    FAutoCreateMetaDatas = Value;
}

TVultarListTVQ& TvultarParam::ListeQuestionsStatut()
{
    if (!FListeQuestionsStatut)
        FListeQuestionsStatut = std::make_unique<TVultarListTVQ>();
    return *FListeQuestionsStatut;
}

// ---- questions -------------------------------------------------------------

TVultarQuestion* TvultarParam::GetQuestion(qint32 n)
{
    // Both bounds are checked because the count and the display order are separate and may differ
    // while questions are being loaded.
    if (n < 1 || n > FNbChamps || n > qint32(FLesQuestions2.size()))
        return nullptr;
    // Whoever gets a question may change its answer.
    FEtatPartielConnu = false;
    TVultarQuestion* q = FLesQuestions2[size_t(n - 1)];
    q->LecturePropriete();
    // A formula reads its questions here: a survey of what it reads hears
    // of each one from the evaluation itself.
    TReleveEntrees::NoteQuestion(q);
    return q;
}

// Listed again when the revision or the question count has moved. The starting values (all bits
// set, and -1) force the first listing. With 200 questions that listing adds 200 to
// FExamensSousQuestionnaires and the following calls add nothing. The pointers are not owned and
// hold until a question is removed.
const std::vector<TvultarSsQuest*>& TvultarParam::SousQuestionnaires() const
{
    // The file order alone decides the list: the draws of the display order
    // at each respondent and the screens numbered again leave it made.
    if (FRevisionSousQuestionnaires != FRevisionQuestions ||
        FNombreSousQuestionnaires != FLesQuestions.Count()) {
        FSousQuestionnaires.clear();
        for (int i = 0; i < FLesQuestions.Count(); ++i)
            if (auto* s = dynamic_cast<TvultarSsQuest*>(FLesQuestions.Items(i)))
                FSousQuestionnaires.push_back(s);
        FExamensSousQuestionnaires += FLesQuestions.Count();
        FRevisionSousQuestionnaires = FRevisionQuestions;
        FNombreSousQuestionnaires = FLesQuestions.Count();
    }
    return FSousQuestionnaires;
}

// For an open questionnaire this is the count in memory. For a closed one the header is read from
// the file at each call, which also changes the header fields held here; no file gives 0.
qint32 TvultarParam::GetNBChamps()
{
    if (FEstOuvert)
        return FNbChamps;
    NormaliserNom();
    const QString fichier = ResolveExistingPath(GetNomFichier());
    if (fichier.isEmpty() || !FileExists(fichier))
        return 0;
    TFileStream flux(fichier, TFileStream::fmOpenRead);
    char magic[4] = {};
    const bool enFlux = flux.Read(magic, 4) == 4 && QByteArray(magic, 4) == QByteArrayLiteral("VULP");
    // ChargerEntete reads the header from its start, so the four bytes just tested are given back.
    flux.SetPosition(0);
    // Also loads the header fields, and reports an old-layout file as unknown.
    ChargerEntete(flux);
    if (enFlux)
        return FNbChamps;
    // The old layout keeps the count at offset 265.
    flux.SetPosition(265);
    quint8 octets[2] = {0, 0};
    if (flux.Read(octets, 2) != 2)
        return 0;
    // The count is a signed 16-bit number, low byte first: bytes 0x2C and 0x01 give 44 + 256 =
    // 300.
    return qint16(quint16(octets[0] | (octets[1] << 8)));
}

qint32 TvultarParam::IndexOfQuestion(const TVultarQuestion* Q) const
{
    const int i = FLesQuestions.IndexOf(Q);
    return i < 0 ? -1 : i + 1;
}

namespace {

// The formula handler every question of a questionnaire is bound to.
struct LienFormule
{
    // A bare pointer: a question that outlives its questionnaire must be attached to another
    // before it evaluates a formula.
    TvultarParam* questionnaire;
    void operator()(const QString& form, double& res) const { questionnaire->EvalueFormule(form, res); }
};

} // namespace

void TvultarParam::Attacher(TVultarQuestion& Q)
{
    Q.SetOwner(this);
    // A question already bound here keeps its handler as it is.
    if (Q.FormuleLieeA() != this)
        Q.LieFormule(this, LienFormule{this});
}

// Takes ownership, appends to both orders and returns the new question count, which is its 1-based
// position. With 4 questions present, the new one gets NumeroL2 = 4 (0-based) and 5 is returned.
qint32 TvultarParam::AjouteVraiChamps(std::unique_ptr<TVultarQuestion> Q)
{
    // Taken before the move below, after which Q is empty.
    TVultarQuestion* q = Q.get();
    Attacher(*q);
    q->NumeroL2 = qint32(FLesQuestions2.size());
    q->NumGr = -1;
    if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
        quali->CalcSiManquante = fCalcSiManquante;
        quali->CalcSiFaux = fCalcSiFaux;
        quali->TypeCalcul = fTypeCalcul;
    }
    FLesQuestions.Add(std::move(Q));
    FLesQuestions2.push_back(q);
    InvalideQuestions();
    ++FNbChamps;
    if (FListeQuestionsStatut)
        FListeQuestionsStatut->Clear();
    return FNbChamps;
}

void TvultarParam::ClearLesChamps()
{
    // The questions now belong to whoever took them: forget them unfreed.
    while (FLesQuestions.Count() > 0)
        FLesQuestions.Extract(FLesQuestions.Count() - 1).release();
    FNbChamps = 0;
    FLesQuestions2.clear();
    // Answers set aside are filed under the address of their question, which means nothing here
    // once the question belongs to someone else.
    OublieReponsesEcartees();
    InvalideQuestions();
    if (FListeQuestionsStatut)
        FListeQuestionsStatut->Clear();
}

// Splits closed question Q into one yes/no question per answer label, appended at the end, and
// returns the position of the first. With 10 questions, splitting question 3 with two labels adds
// 11 and 12 and returns 11. Returns -1 when Q is not a closed question or is already split.
qint32 TvultarParam::Eclater(qint32 Q, const std::vector<double>& values)
{
    auto* quali = dynamic_cast<TvultarQuali*>(GetQuestion(Q));
    if (!quali || quali->esteclate)
        return -1;
    const qint32 premier = FNbChamps + 1;
    quali->esteclate = true;
    const TStringList& labels = quali->Getreponses();
    const int nbLabels = labels.Count();
    QStringList textes;
    for (int j = 1; j <= nbLabels; ++j)
        textes.append(labels.Strings(j - 1));
    for (int j = 1; j <= nbLabels; ++j) {
        auto eclate = New<TVultarQualiEclate>();
        eclate->Create(TypeQ::Quali, FVersion, nullptr, this);
        // `values` holds a yes value then a no value for each answer: answer 1 reads items 0 and
        // 1, answer 2 items 2 and 3. Missing items default to 1 and 0.
        const size_t iOui = size_t(2 * j - 2), iNon = size_t(2 * j - 1);
        eclate->oui = iOui < values.size() ? values[iOui] : 1.0;
        eclate->non = iNon < values.size() ? values[iNon] : 0.0;
        eclate->FTitre.Clear();
        eclate->FTitre.Add(QStringLiteral("V%1: ").arg(Q) + textes.at(j - 1));
        eclate->Origine = quali;
        eclate->Numero = quint8(j);
        AjouteVraiChamps(std::move(eclate));
    }
    return premier;
}

// Undoes Eclater: only questions whose Origine is this very question are removed, so the splits of
// other questions stay.
bool TvultarParam::DeEclater(qint32 Q)
{
    auto* quali = dynamic_cast<TvultarQuali*>(GetQuestion(Q));
    if (!quali || !quali->esteclate)
        return false;
    quali->esteclate = false;
    // Goes backwards because a deletion shifts the indexes after it.
    for (int i = FLesQuestions.Count() - 1; i >= 0; --i) {
        auto* eclate = dynamic_cast<TVultarQualiEclate*>(FLesQuestions.Items(i));
        if (!eclate || eclate->Origine != quali)
            continue;
        std::erase(FLesQuestions2, eclate);
        InvalideQuestions();
        FLesQuestions.Delete(i);
        --FNbChamps;
    }
    // The removals left gaps, so each remaining question gets its 0-based display position again.
    for (size_t i = 0; i < FLesQuestions2.size(); ++i)
        FLesQuestions2[i]->NumeroL2 = qint32(i);
    return true;
}

void TvultarParam::SupprimeVraiChamps(TVultarQuestion* Q)
{
    // Gives -1 for a question that is not in this questionnaire, which is then neither touched nor
    // freed.
    const qint32 i = IndexOfQuestion(Q);
    if (i < 1)
        return;
    // Every place that refers to the question by address or position is cleaned before Delete
    // frees it, since Q dangles afterwards.
    std::erase(FLesQuestions2, Q);
    FEcartees.erase(Q);
    OublieRouteEnVigueur();
    InvalideQuestions();
    FLesQuestions.Delete(i - 1);
    --FNbChamps;
    for (size_t k = 0; k < FLesQuestions2.size(); ++k)
        FLesQuestions2[k]->NumeroL2 = qint32(k);
    if (FListeQuestionsStatut)
        FListeQuestionsStatut->Clear();
}

// Does nothing for a question that is not computed, while computations are off, or when
// ValeurFiche says so. The question is attached again first, so that its formula comes back to
// this questionnaire through EvalueFormule.
void TvultarParam::Calcul(qint32 Qui, TMediaPlayer* MP)
{
    auto* calcul = dynamic_cast<TvultarCalcul*>(GetQuestion(Qui));
    if (!calcul || !FCalcul || calcul->ValeurFiche())
        return;
    calcul->RetientValeur();
    calcul->TypeRep = StatutRep::SansReponse;
    Attacher(*calcul);
    calcul->Calcul(MP);
}

void TvultarParam::EvalueFormule(const QString& Form, double& res)
{
    if (!FCalcul)
        return;
    res = CalculeFormule(Form);
}

double TvultarParam::CalculeFormule(const QString& Formule)
{
    return EvaluateFormula(FormuleEvaluee(Formule), this, FonctionsFormule());
}

// Reads the old layout from a stream that stays the caller's. Unlike Ouvrir, it does not try the
// stream layout and opens no side store. If the stream cannot be rewound a message is shown and
// reading goes on from where it stands.
void TvultarParam::OpenByHandle(TStream* Handle)
{
    if (!Handle)
        return;
    ChargerRedressement();
    try {
        Handle->SetPosition(0);
    } catch (const Exception&) {
        ShowMessageBox(QStringLiteral("erreur"));
    }
    ChargerAncien(*Handle);
    FEstOuvert = true;
    ChargerLibellesCourts(false);
    if (FStx) {
        SetFichierStx(false);
        SetFichierStx(true);
    }
}

// ---- side stores -----------------------------------------------------------

void TvultarParam::ReleaseObjMemoText()
{
    // The pointer in use is cleared before the owned store is freed, so it never refers to a dead
    // object.
    FObjMemoText = nullptr;
    FObjMemoTextPropre.reset();
    FObjMemoTextCached = false;
}

void TvultarParam::ReleaseObjMetaDatas()
{
    FObjMetaDatas = nullptr;
    FObjMetaDatasPropre.reset();
    FObjMetaDatasCached = false;
}

// More than a getter: with automatic creation on and the store declared in use, each call asks the
// host, which may replace the store or its cached state, then makes one if none is held. None is
// made for an unnamed questionnaire, during closing or without a factory. Otherwise the store
// already held is returned, except during opening, when it is released.
IObjInterneMemoText* TvultarParam::GetObjMemoText()
{
    if (FAutoCreateMemoText && FIsObjMemoTextInParam) {
        if (FOnBeforeReadObjMemoText) {
            IObjInterneMemoText* store = FObjMemoText;
            bool cached = FObjMemoTextCached;
            FOnBeforeReadObjMemoText(this, NomFichierAnnexe(QStringLiteral("pidx")), store, cached);
            // A host that answers null also lands here: the owned store is freed and the step
            // below may make a new one.
            if (store != FObjMemoText || cached != FObjMemoTextCached) {
                // Our own store goes when the host hands over another one.
                if (FObjMemoTextPropre && store != FObjMemoTextPropre.get())
                    FObjMemoTextPropre.reset();
                FObjMemoText = store;
                FObjMemoTextCached = cached;
            }
        } else {
            FObjMemoTextCached = false;
        }
        if (!FObjMemoText && !FNom.isEmpty() && !FEnFermeture && FabriqueMemo()) {
            FObjMemoTextPropre = FabriqueMemo()(*this);
            FObjMemoText = FObjMemoTextPropre.get();
            FObjMemoTextCached = false;
        }
    } else if (FEnOuverture && FObjMemoText) {
        ReleaseObjMemoText();
    }
    return FObjMemoText;
}

// Differs from the memo store: the cached state is settled by the callback that runs after the
// store is chosen, and creation requires neither a name nor that closing be over. With automatic
// creation off, the store held is returned without asking the host.
IObjInterneMetaDatas* TvultarParam::GetObjMetaDatas()
{
    if (!FAutoCreateMetaDatas)
        return FObjMetaDatas;
    const QString fichier = NomFichierAnnexe(QStringLiteral("pmdx"));
    if (FOnBeforeReadObjMetaDatas) {
        IObjInterneMetaDatas* store = FObjMetaDatas;
        FOnBeforeReadObjMetaDatas(this, fichier, store);
        if (store != FObjMetaDatas) {
            if (FObjMetaDatasPropre && store != FObjMetaDatasPropre.get())
                FObjMetaDatasPropre.reset();
            FObjMetaDatas = store;
        }
    }
    if (!FObjMetaDatas && FabriqueMeta()) {
        FObjMetaDatasPropre = FabriqueMeta()(*this);
        FObjMetaDatas = FObjMetaDatasPropre.get();
    }
    if (FOnAfterReadObjMetaDatas) {
        bool cached = FObjMetaDatasCached;
        FOnAfterReadObjMetaDatas(this, fichier, FObjMetaDatas, cached);
        FObjMetaDatasCached = cached;
    } else {
        // With nobody to claim the store as cached, Fermer will close it.
        FObjMetaDatasCached = false;
    }
    return FObjMetaDatas;
}

// ---- tags ------------------------------------------------------------------

TRD_DV_LTag* TvultarParam::Tags()
{
    if (!FLTags)
        FLTags = std::make_unique<TRD_DV_LTag>();
    return FLTags.get();
}

// Looks without creating the list, which Tags would do.
bool TvultarParam::IsTagsExists() const
{
    return FLTags && FLTags->Count() > 0;
}

// ---- owner interfaces --------------------------------------------------------

const TConstantesVultar* TvultarParam::Constantes() const
{
    return FConstantes.get();
}

TGUID TvultarParam::IdentificationIndividu() const
{
    // A partial read may have left the user information as undecoded bytes; they are decoded
    // before the identification is taken.
    ResoutInfoUser();
    return FInfoUser->Identification();
}

int TvultarParam::NbQuestionsStx() const
{
    return qint32(FLesQuestions2.size());
}

// `question` is a 1-based display position, as bounded by NbQuestionsStx. An item for a position
// out of range is freed on return. On a computed question, a TStxCalcule item also sets the number
// of decimals.
void TvultarParam::AttacherStx(int question, std::unique_ptr<TStx> item)
{
    if (question < 1 || question > qint32(FLesQuestions2.size()))
        return;
    if (!item)
        return;
    TVultarQuestion* q = FLesQuestions2[size_t(question - 1)];
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(q))
        if (auto* stx = dynamic_cast<const TStxCalcule*>(item.get()))
            calcul->SetNbDecimal(stx->NbDecimal);
    // Read before the call because the order in which arguments are evaluated is not fixed: `item`
    // could already be empty when its number is read.
    const qint32 reponse = item->NumReponse;
    q->AjouteStx(reponse, std::move(item));
}

void TvultarParam::AjouterRotation(std::unique_ptr<TStxGroupe> groupe)
{
    Rotation.Add(std::move(groupe));
}

void TvultarParam::AjouterQuotaDyn(std::unique_ptr<TStxQuota> quota)
{
    QuotaDyn.Add(std::move(quota));
}
