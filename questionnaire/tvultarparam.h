#pragma once
#include "base/tlistreel.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"
#include "questionnaire/iobjinterne.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tstxowner.h"
#include "questionnaire/tvultarparama.h"

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <set>
#include <typeinfo>
#include <vector>

struct LecteurFiche;
class TConstantesVultar;
class TFileStream;
class TFluxFiche;
class TGrosArray;
class TMediaPlayer;
class TMemoryStream;
class TRD_DV_LTag;
class TStream;
class TStxGroupe;
class TStxQuota;
class TVultarInfoUser;
class TVultarListTVQ;
class TVultarQuestion;
class TvultarQuanti;
class TvultarSsQuest;

class TvultarParam;

// Load errors of the questionnaire file: code 1 format not recognised, 2 load error.
using TOnNotifyErrorVultar =
    std::function<void(TvultarParam* Sender, qint32 ErrNo, const QString& MessageTxt)>;
// A stream-layout file newer than this program: the host decides whether it loads.
using TOnNotifyVersion =
    std::function<void(TvultarParam* Sender, qint32 VersionLu, qint32 VersionActuel, bool& CanLoad)>;
// The host may hand over a memo store it keeps between questionnaires; `Handled`
// says the store is the host's (the questionnaire then never frees it).
using TVultar_EventOnBeforeReadMemoText = std::function<void(TvultarParam* Sender, const QString& Fichier,
                                                             IObjInterneMemoText*& store, bool& Handled)>;
using TVultar_EventOnBeforeReadMetaDatas =
    std::function<void(TvultarParam* Sender, const QString& Fichier, IObjInterneMetaDatas*& store)>;
using TVultar_EventOnAfterReadMetaDatas = std::function<void(TvultarParam* Sender, const QString& Fichier,
                                                             IObjInterneMetaDatas* store, bool& Handled)>;

// One questionnaire of a study: its questions in file order (owned) and in
// display order (a permutation after rotation), the layout of one respondent
// record and the transfers of answers in and out of it, the side lists built
// from the syntax items, constants, languages, password and rights, and the
// weighting coefficients.
//
// Question numbers given to and returned by the questionnaire are 1-based
// positions in the display order unless a method says file order.
//
// The class is split by concern:
//   tvultarparam.cpp          state, opening and closing, questions, side stores
//   tvultarparam_record.cpp   record layout and transfers
//   tvultarparam_fichier.cpp  the questionnaire file (both layouts)
//   tvultarparam_annexes.cpp  side files: .e2, .Stx, .QME, .PRE, .cst, languages
//   tvultarparam_variables.cpp formula variables (TraducS, Repondu, TraducR)
//   tvultarparam_ecrans.cpp   screens, status list, tags
//   tvultarparam_titres.cpp   answer markers and "@ALEA" in title lines
//   tvultarparam_routage.cpp  next question, condition lines, grids, rotation
//   tvultarparam_route.cpp    the route of the answers, answers set aside
//   tvultarparam_fusion.cpp   a stored respondent written again
class TvultarParam : public TvultarParamA, public IQuestionOwner, public TStxOwner
{
public:
    // The newest file format this program writes and reads without asking.
    static constexpr quint8 VersionCourante = 23;

    TvultarParam();
    TvultarParam(const TvultarParam&) = delete;
    TvultarParam& operator=(const TvultarParam&) = delete;
    ~TvultarParam() override;
    QString ClassName() const override { return QStringLiteral("TvultarParam"); }

    // This questionnaire's number in the process, never given twice: what
    // another object keeps for "the questionnaire it last worked on" is known
    // stale once another questionnaire is made at the freed one's address.
    quint64 Identite() const { return FIdentite; }

    // Makers of the side stores, given by the library that implements them.
    static void SetFabriquesObjInterne(TFabriqueObjMemoText memo, TFabriqueObjMetaDatas meta);
    // Leaf evaluator of formulas: the formula function library unless a test
    // installs another; nullptr puts the library back.
    static void SetFonctionsFormule(TLeCalcule fonctions);

    // ---- state ---------------------------------------------------------------
    bool EstOuvert() const { return FEstOuvert; }
    void SetEstOuvert(bool Value);
    const QString& Nom() const { return FNom; }
    void SetNom(const QString& Value);
    const QString& Extension() const { return FExtension; }
    void SetExtension(const QString& Value);
    QString GetNomFichier() const;
    const QString& Redressement() const { return FRedresse; }
    void SetRedressement(const QString& Value);
    bool GereStx() const { return FGere; }
    void SetGereStx(bool Value);
    bool LibCourt() const { return FLibCourt; }
    void SetLibCourt(bool Value);
    bool UseBuffer() const override { return FUseBuffer; }
    // Partial reads turn the buffer off for every respondent they read.
    void SetUseBuffer(bool Value)
    {
        if (Value) {
            ActiveBuffer();
        } else {
            FUseBuffer = false;
            FDateBuffer = 0.0;
        }
    }
    double DateBuffer() const override { return FDateBuffer; }
    bool UseOptimChargement() const override { return FUseOptimChargement; }
    void SetUseOptimChargement(bool Value) { FUseOptimChargement = Value; }
    bool FaitCalcul() const { return FCalcul; }
    void SetFaitCalcul(bool Value) { FCalcul = Value; }
    bool Y2K() const override { return Fy2k; }
    void SetY2K(bool Value) { Fy2k = Value; }
    quint8 Version() const override { return FVersion; }
    // The format a questionnaire built in memory lays its records out in
    // before its first save (which sets it too).
    void SetVersion(quint8 Value) { FVersion = Value; }
    bool EnChargement() const override { return FEnChargement; }
    bool EnOuverture() const { return FEnOuverture; }
    bool EnFermeture() const { return FEnFermeture; }
    bool CalcSiManquante() const { return fCalcSiManquante; }
    void SetCalcSiManquante(bool Value);
    bool CalcSiFaux() const { return fCalcSiFaux; }
    void SetCalcSiFaux(bool Value);
    qint32 TypeCalcul() const { return fTypeCalcul; }
    void SetTypeCalcul(qint32 Value);
    bool StockeCSTInP() const { return FStockeCSTInP; }
    void SetStockeCSTInP(bool Value) { FStockeCSTInP = Value; }
    bool InterpreterConstantes() const override { return FInterpreterConstantes; }
    void SetInterpreterConstantes(bool Value) { FInterpreterConstantes = Value; }
    bool UseLink() const override { return FUseLink; }
    void SetUseLink(bool Value) override
    {
        FUseLink = Value;
        InvalideEcrans();
    }
    bool AutoCreateMemoText() const { return FAutoCreateMemoText; }
    void SetAutoCreateMemoText(bool Value) { FAutoCreateMemoText = Value; }
    bool AutoCreateMetaDatas() const { return FAutoCreateMetaDatas; }
    void SetAutoCreateMetaDatas(bool Value) { FAutoCreateMetaDatas = Value; }
    bool AutoCreateFichierExterne() const { return FAutoCreateMemoText || FAutoCreateMetaDatas; }
    void SetAutoCreateFichierExterne(bool Value);
    bool IsObjMemoTextInParam() const { return FIsObjMemoTextInParam; }
    void SetIsObjMemoTextInParam(bool Value) override { FIsObjMemoTextInParam = Value; }

    const TOnNotifyErrorVultar& OnError() const { return FOnError; }
    void SetOnError(TOnNotifyErrorVultar f) { FOnError = std::move(f); }
    const TOnNotifyVersion& OnVersionInformation() const { return FOnVersionInformation; }
    void SetOnVersionInformation(TOnNotifyVersion f) { FOnVersionInformation = std::move(f); }
    void SetOnBeforeReadObjMemoText(TVultar_EventOnBeforeReadMemoText f)
    {
        FOnBeforeReadObjMemoText = std::move(f);
    }
    void SetOnBeforeReadObjMetaDatas(TVultar_EventOnBeforeReadMetaDatas f)
    {
        FOnBeforeReadObjMetaDatas = std::move(f);
    }
    void SetOnAfterReadObjMetaDatas(TVultar_EventOnAfterReadMetaDatas f)
    {
        FOnAfterReadObjMetaDatas = std::move(f);
    }

    TVultarInfoUser& InfoUser()
    {
        ResoutInfoUser();
        FEtatPartielConnu = false;
        return *FInfoUser;
    }
    const TVultarInfoUser& InfoUser() const
    {
        ResoutInfoUser();
        return *FInfoUser;
    }
    TListReel& LesRedressements() { return LeRed; }
    TVultarListTVQ& ListeQuestionsStatut();

    // ---- questions -------------------------------------------------------------
    // Question n (1-based, display order) with its lazily read properties
    // loaded; null out of range.
    TVultarQuestion* GetQuestion(qint32 n);
    qint32 GetNBChamps();
    qint32 NBChamps() { return GetNBChamps(); }
    // Question i of the file order (0-based), without lazy loading.
    TVultarQuestion* QuestionFichier(qint32 i) const
    {
        FEtatPartielConnu = false;
        return FLesQuestions.Items(i);
    }
    // The same for looking only: the answers stay as a partial read left them.
    const TVultarQuestion* QuestionFichierLue(qint32 i) const { return FLesQuestions.Items(i); }
    // The same for an index the caller checked against NbQuestionsFichier,
    // on a road taken for every respondent of a file.
    const TVultarQuestion* QuestionFichierLueVerifiee(qint32 i) const
    {
        return (FLesQuestions.begin() + i)->get();
    }
    qint32 NbQuestionsFichier() const { return FLesQuestions.Count(); }
    // The sub-questionnaire questions, file order: every step asks whether
    // the question it leaves is the key of one, so they are listed once for
    // the questions as they stand, not looked for among all of them. The
    // list holds until a question is added or removed; a new display order
    // or screen numbering leaves it as it is.
    const std::vector<TvultarSsQuest*>& SousQuestionnaires() const;
    // The questions looked at to list them, summed over every listing: a
    // step that finds the list made adds nothing.
    qint64 ExamensSousQuestionnaires() const { return FExamensSousQuestionnaires; }
    // Question i of the display order (0-based), without lazy loading.
    TVultarQuestion* QuestionAffichage(qint32 i) const
    {
        FEtatPartielConnu = false;
        return FLesQuestions2.at(size_t(i));
    }
    qint32 NbQuestionsAffichage() const { return qint32(FLesQuestions2.size()); }
    // The same for looking only, as `QuestionFichierLue`.
    const TVultarQuestion* QuestionAffichageLue(qint32 i) const { return FLesQuestions2.at(size_t(i)); }
    // 1-based file-order position; -1 when the question is not this questionnaire's.
    qint32 IndexOfQuestion(const TVultarQuestion* Q) const;
    qint32 AjouteVraiChamps(std::unique_ptr<TVultarQuestion> Q);
    qint32 AjouteChamps(TVultarQuestion*) { return -1; }
    void ClearLesChamps();
    qint32 Eclater(qint32 Q, const std::vector<double>& values);
    bool DeEclater(qint32 Q);
    // Frees the question and removes it from both orders (the extra values
    // of a data file go this way before they are reloaded).
    void SupprimeVraiChamps(TVultarQuestion* Q);
    // Computes question Qui (1-based) when it is a computed question.
    void Calcul(qint32 Qui, TMediaPlayer* MP = nullptr);
    // Bound as every question's `OnFormule`: the formula's value while
    // computations are on, `res` left as it is otherwise.
    void EvalueFormule(const QString& Form, double& res);
    // The value of a computed question's formula over the answers held,
    // computations on or off: the one evaluation of the formula language,
    // which also tells what a formula reads (EntreesFormule).
    double CalculeFormule(const QString& Formule);
    void OpenByHandle(TStream* Handle);

    // ---- record layout and transfers (tvultarparam_record.cpp) ---------------
    qint32 TailleIndividu = 0;
    qint32 TailleDuCache = 0x20000;
    qint32 IndEnCours = 0;
    const TGrosArray* Buffer() const override { return FBuffer.get(); }
    TGrosArray* Buffer() { return FBuffer.get(); }

    // Questionnaire built in memory: every question of the file order goes to
    // the display order and the record is laid out.
    void CreerBuffer();
    // After a file is read: gives every question its cell (file order),
    // rebuilds the display order, then sizes the record: below version 23 the
    // buffer is allocated; from 23 `TailleIndividu` also counts the length word
    // and the user information. Readers call it once, after all questions.
    void PositionnerCellules();
    // Buffer to answers from 1-based position Deb.
    void Actualise(qint32 Deb);
    // Answers to buffer.
    void Recupere();
    // The listed questions' cells (1-based file order) packed into `Dest`: a
    // slot of `Positions` at or below 0 sends the cell to the end so far and
    // receives its position. `PositionBuffer` is 1-based.
    void Recupere(const std::vector<qint32>& Questions, qint64& PositionBuffer,
                  std::vector<qint32>& Positions, TGrosArray& Dest);
    qint64 SaveRecordToStream(TStream& Flx);
    // The current respondent's record in the stream layout, as
    // SaveRecordToStream writes it: valid until the next record is composed.
    const QByteArray& ComposeFiche();
    void LoadRecordFromStream(TStream& Flx);
    // How that whole-record read treats a question's cell: reset first and
    // read through the stream, or read from the record's bytes without a
    // reset by a class whose cell sets all that a reset would.
    enum class LectureCellule : quint8 { ApresRemise, Texte, Quanti, Quali };
    // Every answer is reset, then the listed questions (1-based, file order)
    // read their cells. When nothing was handed out or changed through the
    // questionnaire since the previous partial read (no question given by
    // `GetQuestion`, `QuestionFichier` or `QuestionAffichage`, no reset,
    // computation or other record read), only the answers that read left
    // are reset: the others are still as `RAZTotal` made them.
    qint32 LoadRecordFromStream(TStream& Flx, const std::vector<qint32>& Questions);
    // The same from a record already in memory (`Taille` bytes from
    // `Fiche`), decoding nothing but the user information and the listed cells.
    // Inline with its column case: a column read comes here for every
    // respondent of a file.
    void LoadRecordFromMemory(const char* Fiche, qint64 Taille, const std::vector<qint32>& Questions)
    {
        const qint64 taille = Taille > 0 ? Taille : 0;
        if (Questions.size() == 1 && FEtatPartielConnu && FLusPartiels.size() == 1 &&
            RelitColonne(Fiche, taille, Questions.front()))
            return;
        LireCellules(Fiche, taille, Questions);
    }
    // Where the cells of a record stream held in memory start (0-based
    // offset within its `Taille` bytes): question q's cell lies at that
    // offset plus its `PosQuestion`.
    static qint64 DebutCellulesFlux(const char* Fiche, qint64 Taille)
    {
        // The user information: its length word tells where the cells
        // start, the same bound its own reader applies: within the record
        // and after the word. A record that holds the word, the usual one,
        // is bounded without temporaries: a column read comes here for
        // every respondent.
        if (Taille >= 8) {
            const qint64 mot = 4 + qint64(qFromLittleEndian<quint32>(Fiche + 4));
            const qint64 fin = mot < Taille ? mot : Taille;
            return fin > 8 ? fin : 8;
        }
        const qint64 debut = qMin<qint64>(4, qMax<qint64>(Taille, 0));
        quint32 longueur = 0;
        if (Taille - debut >= 4)
            std::memcpy(&longueur, Fiche + debut, 4);
        longueur = qFromLittleEndian(longueur);
        return qBound(qMin(debut + 4, Taille), debut + qint64(longueur), Taille);
    }
    void RAZ();
    void RAZTotal();

    // ---- questionnaire file (tvultarparam_fichier.cpp) -----------------------
    void sauvegarde(qint32 aVersion);
    void AjouteEtSauve(std::unique_ptr<TVultarQuestion> Q);
    bool OuvrirFlux();
    bool ChargerEntete(TStream& Flx);
    void ChargerCorps(TStream& Flx);
    void ChargerAncien(TStream& Fich);
    static QString MessageChargement(qint32 code);
    void SignalerErreur(qint32 code);
    void SignalerVersion(qint32 version, bool& CanLoad);
    void NormaliserNom();

    // ---- side files (tvultarparam_annexes.cpp) -------------------------------
    bool BlockEnrichi();
    void DeBlockEnrichi();
    bool RelireEnrichissement();
    void SauverEnrichissement();
    bool SauveEnrichiSiExist();
    bool FichierStx() const { return FStx; }
    void SetFichierStx(bool Value);
    void ChargerSyntaxe(const QString& texte);
    void GenereFichierPRE();
    void ChargerLibellesCourts(bool fallback);
    TConstantesVultar& GetConstantes();
    bool ChargerLesLangues() const { return FChargerLesLangues; }
    void SetChargerLesLangues(bool Value);
    qint32 LangueCourante() const { return FLangueCourante; }
    void SetLangueCourante(qint32 Value);

    // ---- side stores -----------------------------------------------------------
    IObjInterneMemoText* GetObjMemoText();
    IObjInterneMetaDatas* GetObjMetaDatas();
    bool ObjMemoTextCached() const { return FObjMemoTextCached; }
    bool ObjMetaDatasCached() const { return FObjMetaDatasCached; }

    // ---- tags ------------------------------------------------------------------
    TRD_DV_LTag* Tags();
    TRD_DV_LTag* GetTags() { return Tags(); }
    bool IsTagsExists() const;
    // A copy of the list; null frees the questionnaire's own.
    void SetTags(const TRD_DV_LTag* Value);

    // ---- screens and titles (tvultarparam_ecrans.cpp, tvultarparam_titres.cpp)
    // A screen is a question of the display order that is not a "{LINK}"
    // continuation when `UseLink` is on; screen numbers are 1-based and so
    // are the display positions these functions return (0: none).
    qint32 NumeroSansLien(qint32 n);
    // The question shown at screen n; null when there is none.
    TVultarQuestion* GetQuestionLien(qint32 n);
    qint32 NbVraiChamps();
    // The screen numbering is kept in an index rebuilt on first use after
    // the display order or `UseLink` changes; a host that rewrites the first
    // title line of a text question in place calls this.
    void InvalideEcrans()
    {
        FEcransValides = false;
        FNosDocumentValides = false;
        FEtatPartielConnu = false;
        ++FRevisionEcrans;
    }
    // Grows at every such change: what a reader worked out from the screens
    // holds while it stays the same.
    quint64 RevisionEcrans() const { return FRevisionEcrans; }
    // The document number of the question at display position n (1-based):
    // its rank in file order among the questions that are not "{LINK}" text
    // continuations (a question listed twice keeps the number of its first
    // place); -1 when there is none. The entry asks it several times a step:
    // it is kept with the screens' index, so a step does not walk the
    // questionnaire.
    qint32 NoQuestionDocument(qint32 n);
    // How many times those numbers were worked out: what a step must not add to.
    qint64 CalculsNosDocument() const { return FCalculsNosDocument; }
    // The stored title lines of question n (display position) or of screen
    // n; null out of range.
    TStringList* GetTitreQuestion(qint32 n);
    TStringList* GetTitreQuestionLien(qint32 n);
    // The answer of screen i as displayed: a text question followed by
    // "{LINK}" continuations gives all their answers in a row.
    QString LaVraiReponses(qint32 i);
    // Replaces the answer markers ("#n", "#An", "#n.k") of every line, then
    // the "@ALEA" constructs.
    void TraiteTitre(TStringList* TSL);
    void TraiteAffichageFormule(TStringList& TSL);
    QString TraiterALEAQuestion(const QString& s);
    static QStringList DecoupeCouple(const QString& s1);
    QString AfficheAleatoireListe(const std::vector<std::vector<qint32>>& TL, const QString& Sep);

    // ---- routing (tvultarparam_routage.cpp) ------------------------------------
    // The question after question Actu (display positions); `NBChamps` + 1
    // past the end. A transition screen that names the question after it
    // (`TStxTransition::QNext`, a screen number as a path's target is) leads
    // there before any path of its own: every mode, correction and the
    // recalculation go where the screen leads, and what it passes over is
    // off the route.
    qint32 QSuivante(qint32 Actu);
    // The same for a walk that moves (an entry mode, a replay, a drawn
    // respondent): a transition screen that names an EARLIER question sends
    // the walk back there once; met again on that walk it leads on as if
    // it named none, so that with the same answers the walk ends, and every
    // road takes the same route. `Retours` holds the screens whose way back
    // the walk took: one set per respondent walked, empty at its start.
    qint32 QSuivante(qint32 Actu, std::set<qint32>& Retours);
    // The question (display position) that transition screen Actu names as
    // the next one; 0 when Actu is no such screen or names no other question
    // of the questionnaire.
    qint32 SuiteTransition(qint32 Actu);
    qint32 SuiteTransition(qint32 Actu, const TVultarQuestion* Ecran);
    // A condition text of lines joined by OU, ET and NON: -1 when it holds,
    // else z + 1 (z is the item's `Suite`); -999 for a text without lines.
    // A condition that cannot be read (`RefusConditionnel`) holds: the
    // question it guards is asked, nothing is passed over.
    qint32 TraiteFormuleConditionnel(const QString& s, qint32 z);
    // One condition line ("Q12=3", "Q12OU(M1M2)"...): -1 when it holds, else z.
    // A line that cannot be read holds.
    qint32 TraiterLigneConditionnelle(const QString& s, qint32 z);
    // Why a condition text, or one of its lines, cannot be read, empty when
    // it can: the slips that would read as another condition, silently
    // («Q1!=5» holds when Q1 is 5, «Q1=<5» when Q1 is -1, «Q1 = 5» and
    // «q1=5» never, a question that does not exist never).
    QString RefusConditionnel(const QString& s);
    QString RefusLigneConditionnelle(const QString& s);
    qint32 DebTableau(qint32 Qui);
    qint32 FinTableau(qint32 Qui);
    bool DsTableau(qint32 i);
    bool DsMemeTableau(qint32 Q, qint32 i);
    // Rebuilds the display order from the rotation groups; true when there
    // are any.
    bool MelangeQuestion();
    // Gives each closed question the score rule of the same question of
    // `Modele`, another reading of the same questionnaire file (the one the
    // study's document gave its score modes at opening): nothing when the
    // two do not hold the same questions in file order.
    void CopieReglesScores(const TvultarParam& Modele);
    // Puts the questions in a display order drawn by the caller (each one
    // already numbered in it).
    void RemplaceOrdreAffichage(std::vector<TVultarQuestion*> ordre)
    {
        FLesQuestions2 = std::move(ordre);
        InvalideEcrans();
    }
    // ---- the route of the answers (tvultarparam_route.cpp) ------------------
    // The questions the answers route through from question 1, in the order
    // reached (display positions): a text question brings the "{LINK}"
    // texts that continue it; a route back to a question already listed
    // goes on with the question after it; a question leading to itself, or
    // a route that turns round without reaching anything new, ends the walk.
    // `Atteinte` sees each question as the walk reaches it, before its
    // routing is asked.
    std::vector<qint32> RejoueRoute(const std::function<void(qint32)>& Atteinte = {});
    // The last walk came back to a question it had listed, or met a
    // question leading to itself.
    bool RouteEnBoucle() const { return FRouteEnBoucle; }
    // Brings the answers in line with their own route. A question the route
    // does not pass has its answer set aside: it reads as not concerned to
    // the routing, the formulas, the titles and the record alike, while the
    // answer is kept; when the route passes it again (the respondent came
    // back and chose the route it lies on), the answer is given back as it
    // was. A question answered while set aside keeps that new answer. The
    // route is walked again until setting answers aside no longer changes it;
    // a design whose route turns on answers it sets aside itself never
    // settles: those answers are then kept where they are, whatever the
    // route (`QuestionsInstables` names them).
    // `Termine` is the end of a respondent: a question on the route left
    // empty is also marked not answered. Returns the route.
    //
    // A step does not walk the route again: the last walk is kept while the
    // display order, the screens and every question's jumps and conditions
    // stay as they were, and only its routings that read an answer (jumps
    // on an answer, a condition at the question reached, a computed
    // question) are asked again; the walk goes on from the first of them
    // that now leads elsewhere, its route before that kept. A step of an
    // entry costs what its answers steer, not the size of the
    // questionnaire. With `Atteinte` (which may change what the routings
    // read as it goes) the walk goes on from the first routing that reads an
    // answer; `Atteinte` sees the questions before it first, in their order.
    // With `CalculsSeuls`, `Atteinte` is for the computed questions only: it
    // sees those the walk reaches, in its order, and the walk kept is asked
    // again routing by routing, each after the computed questions before it
    // were seen, instead of being walked from its first routing reading an
    // answer (an end of respondent costs what its answers steer).
    const std::vector<qint32>& AppliqueRoute(const std::function<void(qint32)>& Atteinte = {},
                                             bool Termine = false, bool CalculsSeuls = false);
    // Display positions of the computed questions, in display order: what
    // a reader of the computed questions alone walks, for the order and the
    // question count as they stand.
    const std::vector<qint32>& PositionsCalculs();
    // How many questions' routing the walks asked, and the kept route's
    // routings asked again: what a step adds to it is what its answers
    // steer, not the size of the questionnaire.
    qint64 DecisionsRoute() const { return FDecisionsRoute; }
    // Jumps or conditions of a question were changed in place: the part of
    // the route kept from the previous walk is walked again.
    void InvalideRoute() { FTraceRoute.valide = false; }
    // The route of the last `AppliqueRoute`; empty after a reset or a read.
    const std::vector<qint32>& RouteEnVigueur() const { return FRouteEnVigueur; }
    // Display positions of the questions whose answers the last
    // `AppliqueRoute` kept because the route never settled on them; empty
    // when it settled.
    const std::vector<qint32>& QuestionsInstables() const { return FInstables; }
    // Question n (display position) is off the route in force; the answers
    // as they stand are brought in line with their route first when none is
    // in force (after a reset or a read).
    bool HorsRoute(qint32 n);
    // The answers set aside belong to the respondent in hand: resets and
    // record reads drop them.
    void OublieReponsesEcartees();
    // The answers set aside, each in a copy of its question: they follow
    // the respondent when its answers leave the questionnaire for a while
    // (another respondent read meanwhile) and are handed back once the same
    // answers are in it again.
    using TReponsesEcartees = std::map<TVultarQuestion*, std::unique_ptr<TVultarQuestion>>;
    TReponsesEcartees PrendReponsesEcartees();
    void RendReponsesEcartees(TReponsesEcartees Ecartees);
    // The answers set aside of questions `Questions` (display positions)
    // given back as they were, the route in force left as it is: the
    // answers a respondent keeps off its route, read by what follows.
    void RestitueReponsesEcartees(const std::vector<qint32>& Questions);
    // The questions whose answers are set aside now (display positions,
    // ascending), and those of them that held an answer (a status byte
    // other than 0 and 255).
    std::vector<qint32> QuestionsEcartees(bool AvecReponse) const;

    // ---- a stored respondent written again (tvultarparam_fusion.cpp) --------
    // The record of the last whole read as it was stored, `TailleIndividu`
    // bytes; meaningful right after that read only.
    QByteArray FicheLue() const;
    // Each question's cell as the answers stand, in file order, written
    // without touching the side stores; empty for a computed question (its
    // cell is its formula's) and for a question without cell. `Fiche` is the
    // record the answers were read from: a cell of the old layout leaves
    // some of its bytes unwritten, which are then that record's.
    std::vector<QByteArray> CellulesCourantes(const QByteArray& Fiche);
    // A respondent written again over its record: `Origine` is the record
    // as read, `Lue` its answers' cells right after the read and `Base` the
    // same once its own route set aside what lay off it. A cell written
    // that is one of these two images is the answer as it was: the
    // record's own bytes go back in its place, unless the question is
    // flagged in `Forcees` (file order). A question flagged in `Gardees`
    // (file order) keeps the record's bytes whatever is written (a computed
    // question the record holds off its route, which the operator chose to
    // keep with the answers there).
    struct TFicheOrigine
    {
        QByteArray Origine;
        std::vector<QByteArray> Lue;
        std::vector<QByteArray> Base;
        std::vector<bool> Forcees;
        std::vector<bool> Gardees;
    };
    // While set (not owned), every record written takes its cells back from
    // it; null writes records whole, as they are built.
    void SetFicheOrigine(const TFicheOrigine* Fiche) { FFicheOrigine = Fiche; }
    // Each question's cell as record `Fiche` holds it, in file order; empty
    // for a question without cell, or whose cell the record does not reach.
    std::vector<QByteArray> CellulesFiche(const QByteArray& Fiche);
    // Where the cell of question `Index` (0-based, file order) starts in
    // record `Fiche` (0-based byte offset); -1 for a question without cell,
    // or whose cell the record does not reach.
    qint64 PositionCellule(const QByteArray& Fiche, qint32 Index) const;
    // A respondent about to be written again over its record, which now
    // holds `Actuelle` where it held `Fiche.Origine` when read (another
    // station stored it meanwhile). For each question, in file order:
    // whether the answers held change its cell (`Notres`: flagged in
    // `Forcees`, or written otherwise than both images of the answer as
    // read), and whether `Actuelle` changed it (`Leurs`); `Conflits` names
    // (display positions, ascending) the questions both changed, each its
    // own way. A computed question is neither: its value is its formula's
    // over what the record keeps.
    struct TComparaisonFiche
    {
        std::vector<bool> Notres;
        std::vector<bool> Leurs;
        std::vector<qint32> Conflits;
    };
    TComparaisonFiche CompareFiche(const TFicheOrigine& Fiche, const QByteArray& Actuelle);
    // What the formula of each question reads (file order): for a computed
    // question, the questions its evaluation reads (0-based file-order
    // indexes, sorted, each once: every question and score of a range, the
    // continuations a text screen adds, the branches of conditionals not
    // taken), whether it reads the clock or chance (EntreesFormule: told by
    // the evaluator itself) and whether data entry refuses to compute it
    // (RefusFormuleCalculee: it then keeps what it holds); nothing for any
    // other question. Kept while the display order, the screens and the
    // formulas stay as they were.
    struct TLectureCalcul
    {
        std::vector<qint32> Lues;
        bool Horloge = false;
        bool Refusee = false;
    };
    const std::vector<TLectureCalcul>& LecturesCalculs();
    // The computed questions (file order) whose value may follow a change,
    // by what their formulas read: each one flagged in `Renouveles`, each one reading the clock or chance
    // (but a moment already taken, which its record keeps), and each one
    // whose formula reads, directly or through other computed questions, a
    // question flagged in `Changees` or a computed question that follows;
    // never one whose formula data entry refuses, which keeps what it holds.
    // `Horloge` false: the clock and chance are left out, for a writer that
    // changes one thing and declares nothing else renewed.
    std::vector<bool> CalculsSuivants(const std::vector<bool>& Changees, const std::vector<bool>& Renouveles,
                                      bool Horloge = true);
    // The computed questions (file order) a store renews, record `Fiche`
    // being what the file holds and the answers what the store writes: of
    // those `CalculsSuivants` gives, each flagged in `Gardables` (a cell the
    // store would keep were it not read from what changed) whose cell,
    // computed as the store computes it, is the one `Fiche` holds, is not
    // renewed: it takes that cell back, and what reads it reads that. The
    // others of `Gardables` take back their cells as well. Computed in
    // display order, each over what those before it hold then, so that a
    // computed question read by another follows only when its value moves.
    // A question renewed by declaration (`Renouveles`, the clock and
    // chance) stays renewed, and is not computed here. Every other answer
    // is left as it was.
    std::vector<bool> CalculsRenouveles(const QByteArray& Fiche, const std::vector<bool>& Gardables,
                                        const std::vector<bool>& Changees,
                                        const std::vector<bool>& Renouveles, bool Horloge = true);
    // A record just read whole into the answers, about to be written again
    // with only the questions flagged in `Changees` (file order) changed
    // (a key moved): every computed question keeps the cell the record
    // holds but those whose value moves with them (`CalculsRenouveles`),
    // computed again as they are written. The clock and chance are not
    // drawn again.
    void TientCalculsSaufSuivants(const std::vector<bool>& Changees);
    // The cell of question `Index` (0-based, file order) read from record
    // `Fiche` into its answer, nothing else read; nothing when the record
    // does not reach it.
    void LitCelluleFiche(qint32 Index, const QByteArray& Fiche);
    // Per screen (item n - 1 for screen n): the computed question with a
    // cell of its own whose formula is that screen's score alone («S12»),
    // the first in display order; null where none is.
    std::vector<TVultarQuestion*> CalculsDesScores();
    // Record `Fiche` (`TailleIndividu` bytes) read whole into the answers, as
    // a read of it from the data file does.
    void LitFiche(const QByteArray& Fiche);
    // The answers of the questions flagged in `Garder` (file order) kept
    // through a whole read of record `Actuelle`, every other question
    // taking that record's answer; `Fiche` then describes `Actuelle` as a
    // first read of it does (`Base` once its own route set aside what lay
    // off it), `Forcees` kept.
    void ReprendFiche(TFicheOrigine& Fiche, const QByteArray& Actuelle, const std::vector<bool>& Garder);

    // Where condition errors are traced, one line each; empty (the default)
    // traces nothing.
    const QString& FichierTraceConditions() const { return FFichierTraceConditions; }
    void SetFichierTraceConditions(const QString& Value) { FFichierTraceConditions = Value; }

    // ---- status list -----------------------------------------------------------
    // Rebuilt on every call: the questions of the file order with a status.
    TVultarListTVQ& GetListeQuestionsStatut();
    // 1-based file-order position of the first question with that status; -1.
    qint32 IndexOfStatut(qint32 Statut) const;

    // ---- formula variables (tvultarparam_variables.cpp) ----------------------
    QString TraducS(const QString& s) override;
    bool Repondu(const QString& s) override;
    double TraducR(const QString& s) override;

    // ---- IQuestionOwner ----------------------------------------------------------
    const TConstantesVultar* Constantes() const override;
    IQuestionMemoTextStore* ObjMemoText() override { return FAnnexesMuettes ? nullptr : GetObjMemoText(); }
    IQuestionMetaDataStore* ObjMetaDatas() override { return FAnnexesMuettes ? nullptr : GetObjMetaDatas(); }
    TGUID IdentificationIndividu() const override;
    void ReglesRouteChangees() override { InvalideRoute(); }

    // ---- TStxOwner -----------------------------------------------------------------
    int NbQuestionsStx() const override;
    void AttacherStx(int question, std::unique_ptr<TStx> item) override;
    void AjouterRotation(std::unique_ptr<TStxGroupe> groupe) override;
    void AjouterQuotaDyn(std::unique_ptr<TStxQuota> quota) override;
    void SetImageFond(const QString& image) override { ImageFond = image; }
    void GarderLigne(const QString& ligne) override { TSList.Add(ligne); }

    // ---- fields the design keeps public ------------------------------------------
    qint32 NbLangues = -1;
    TObjectList<TStringList> LesLangues;
    TObjectList<TStxGroupe> Rotation;
    TObjectList<TStxQuota> QuotaDyn;
    TStringList TSList; // syntax lines kept verbatim
    QString MotPasse;   // clear text; empty: no password
    bool PasseU = false, PasseT = false, PasseS = false, PasseP = false;
    TListReel LeRed; // weighting coefficients, one per line of the weighting file
    QString ImageFond;
    qint32 NoVersionMax = 0;

private:
    static inline std::atomic<quint64> FProchaineIdentite{1};
    const quint64 FIdentite = FProchaineIdentite.fetch_add(1, std::memory_order_relaxed);

    // QSuivante, the next question a transition screen names followed or not.
    // `Fixe`, when given, tells whether the answer made no difference: the
    // question has no jump on its answers and the question it leads to no
    // condition.
    qint32 QSuivanteDe(qint32 Actu, bool SuiteEcran, bool* Fixe = nullptr);
    qint32 QSuivante(qint32 Actu, std::set<qint32>& Retours, bool* Fixe);
    // Binds a question to this questionnaire as owner and formula handler.
    void Attacher(TVultarQuestion& Q);
    // The same when it may be bound already, as a column read asks for
    // every respondent.
    void AttacherSiBesoin(TVultarQuestion& Q);
    void Ouvrir();
    // `OuvrirFlux` that hands back the file's bytes when it read them
    // (`lu`), so that a file refused in the stream layout is read in the old
    // layout from memory instead of from the file a second time.
    bool OuvrirFlux(TMemoryStream& image, bool& lu);
    // Reloads the weighting coefficients from `Redressement`.
    void ChargerRedressement();
    void Fermer();
    void ReleaseObjMemoText();
    void ReleaseObjMetaDatas();
    QString NomFichierAnnexe(const QString& extension) const;

    // Questionnaire file and side files (tvultarparam_fichier.cpp,
    // tvultarparam_annexes.cpp).
    // Gives every question without a unique number the next free one.
    void NumeroterQuestions();
    // The whole file image of either layout; `stx` receives the syntax lines
    // of the old layout's ".STX".
    QByteArray ImageAncienne(quint8 aVersion, TStringList& stx);
    QByteArray ImageFlux(quint8 aVersion);
    // The old-layout enrichments applied while the file is read.
    void LireEnrichiAncienALaLecture();
    std::vector<TVultarQuestion*> QuestionsOrdreFichier() const;
    QString NomFichierEnrichi() const;
    // Questions by screen number (display order without "{LINK}"
    // continuations when `UseLink`); item i is screen i + 1.
    std::vector<TVultarQuestion*> QuestionsParEcran() const;
    // Appends a line to the condition trace file, when there is one.
    void TraceCondition(const QString& ligne) const;
    // The first question of the display order whose first short title line
    // is `titre` (compared without case and accents); null when none is.
    // Raises when a question before it has no short title.
    TVultarQuestion* QuestionParTitreCourt(const QString& titre);

    bool FUseBuffer = false;
    void ActiveBuffer();
    bool FUseOptimChargement = false;
    double FDateBuffer = 0.0;
    TOnNotifyErrorVultar FOnError;
    TOnNotifyVersion FOnVersionInformation;
    std::unique_ptr<TConstantesVultar> FConstantes;
    bool FStockeCSTInP = true;
    bool FInterpreterConstantes = false;
    bool FUseLink = false;
    TVultar_EventOnBeforeReadMemoText FOnBeforeReadObjMemoText;
    TVultar_EventOnBeforeReadMetaDatas FOnBeforeReadObjMetaDatas;
    TVultar_EventOnAfterReadMetaDatas FOnAfterReadObjMetaDatas;
    std::unique_ptr<TVultarListTVQ> FListeQuestionsStatut;
    bool FAutoCreateMetaDatas = true;
    std::unique_ptr<TRD_DV_LTag> FLTags;
    std::unique_ptr<TFluxFiche> FFluxUser;
    std::unique_ptr<TVultarInfoUser> FInfoUser;
    // The stores in use; they point into the owned ones unless the host's.
    IObjInterneMetaDatas* FObjMetaDatas = nullptr;
    std::unique_ptr<IObjInterneMetaDatas> FObjMetaDatasPropre;
    bool FObjMetaDatasCached = false;
    bool FIsObjMemoTextInParam = false;
    bool FObjMemoTextCached = false;
    IObjInterneMemoText* FObjMemoText = nullptr;
    std::unique_ptr<IObjInterneMemoText> FObjMemoTextPropre;
    bool FAutoCreateMemoText = true;
    qint32 FNbChamps = 0;
    std::unique_ptr<TFileStream> FFich; // the classic file while read or written
    QString FNom;
    bool FGere = false;
    bool FEstOuvert = false;
    quint8 FVersion = 0;
    std::unique_ptr<TFileStream> LesEnrichi; // the .e2 file held by BlockEnrichi
    bool FCalcul = true;
    bool Fy2k = true;
    bool fCalcSiManquante = true;
    bool fCalcSiFaux = true;
    qint32 fTypeCalcul = 0;
    bool FEnChargement = false;
    bool FEnOuverture = false;
    bool FEnFermeture = false;
    qint32 FLangueCourante = -1;
    bool FChargerLesLangues = false;
    std::vector<TVultarQuestion*> FLesQuestions2; // display order, not owning
    // Screen i + 1 is shown at display position FEcrans[i] (1-based); valid
    // while FEcransValides. Routing asks for screens at every condition line.
    std::vector<qint32> FEcrans;
    bool FEcransValides = false;
    quint64 FRevisionEcrans = 0;
    // Grows when a question joins or leaves the file order, which changes
    // the screens too; a new display order leaves it as it is.
    quint64 FRevisionQuestions = 0;
    void InvalideQuestions()
    {
        ++FRevisionQuestions;
        InvalideEcrans();
    }
    void IndexeEcrans();
    // Per display position; valid while FNosDocumentValides and the lists
    // keep the sizes it was made for.
    std::vector<qint32> FNosDocument;
    qint32 FNosDocumentFichier = 0;
    qint64 FCalculsNosDocument = 0;
    bool FNosDocumentValides = false;
    // What a partial read left: the listed questions hold a respondent's
    // answers and every other answer is reset, while FEtatPartielConnu.
    // Anything that may change an answer clears the flag.
    std::vector<qint32> FLusPartiels; // 0-based file-order indexes
    mutable bool FEtatPartielConnu = false;
    // The record bytes of whole and partial reads.
    QByteArray FFicheLue;
    // A partial read keeps the user-information bytes of its record and
    // decodes them when the user information is first looked at: a column
    // read across a whole file never looks at it. Up to InfoUserCourte
    // bytes are kept in place, longer ones in a buffer of their own.
    static constexpr size_t InfoUserCourte = 64;
    mutable std::array<char, InfoUserCourte> FInfoUserCourte{};
    mutable std::vector<char> FInfoUserLongue;
    mutable size_t FInfoUserLongueur = 0;
    mutable bool FInfoUserDifferee = false;
    void ResoutInfoUser() const;
    // Keeps the bytes from `debut` to `base` of a record of `taille` bytes
    // (questionnaire/tvultarparam_colonne.h).
    void GardeInfoUser(const char* fiche, qint64 debut, qint64 base, qint64 taille);
    void GardeInfoUserLongue(const char* octets, size_t longueur);
    static void RazQuestion(TVultarQuestion* q);
    // A question of the same class holding the same answer; null for a
    // class the factory does not make.
    static std::unique_ptr<TVultarQuestion> CopieReponse(TVultarQuestion& q);
    // The column read's own case of LireCellules: question `numero` (1-based)
    // alone, read again over the answer the last partial read left. False,
    // having changed nothing, when that case does not hold.
    bool RelitColonne(const char* fiche, qint64 taille, qint32 numero);

public:
    // RelitColonne's case of a number, the usual column, inline
    // (questionnaire/tvultarparam_colonne.h): false, having changed nothing,
    // where RelitColonne must serve.
    bool RelitNombre(const char* fiche, qint64 taille, qint32 numero);
    // The same in two steps: the question when the case holds (null
    // otherwise), then its cell read from a record, if the record holds it.
    TvultarQuanti* NombreRelu(qint32 numero);
    bool RelitNombre(TvultarQuanti& q, const char* fiche, qint64 taille);
    // A number's cell in a record stream: its status byte and a double.
    static constexpr qint64 LargeurNombreFlux = 9;

private:
    struct ClasseLue
    {
        const std::type_info* type = nullptr;
        LectureCellule lecture = LectureCellule::ApresRemise;
    };
    static LectureCellule ModeLecture(TVultarQuestion* q, std::vector<ClasseLue>& classes, size_t i);
    // Whether question q's cell at `position` lies whole in a record of
    // `taille` bytes and sets, read alone, all that a reset sets.
    static bool CelluleEntiere(TVultarQuestion* q, LectureCellule mode, qint64 position, qint64 taille);
    // Decodes the cell of a class read from memory; nothing for ApresRemise.
    static void LitCellule(TVultarQuestion* q, LectureCellule mode, LecteurFiche& lecteur);
    // Per question, file order; kept from one record read to the next.
    std::vector<ClasseLue> FClassesLues;
    std::vector<LectureCellule> FModesLecture;
    // The questions of the partial read in progress read whole from their
    // cell: those whose mark equals FMarqueCourante.
    std::vector<quint32> FMarquesEntieres;
    quint32 FMarqueCourante = 0;
    void LireCellules(const char* fiche, qint64 taille, const std::vector<qint32>& Questions);
    TObjectList<TVultarQuestion> FLesQuestions; // file order
    std::unique_ptr<TGrosArray> FBuffer;
    QString FExtension = QStringLiteral("P");
    QString FRedresse;
    bool FLibCourt = false;
    bool FStx = false;
    QString FFichierTraceConditions;
    // Answers of questions off the route, kept in copies of their questions
    // (null when the class cannot be copied: the answer is then dropped).
    TReponsesEcartees FEcartees;
    std::vector<qint32> FRouteEnVigueur;
    std::vector<bool> FSurRoute;    // by display position: on the route in force
    std::vector<qint32> FHorsRoute; // display positions off the route in force
    // The route in force is the whole walk of the trace of this generation
    // (0: it is not): while no answer is set aside and no question off it
    // holds one, a walk would find it again and change nothing.
    quint64 FTraceEnVigueur = 0;
    quint64 FGenerationTrace = 0;
    void OublieRouteEnVigueur();
    bool RouteEnVigueurGardee();
    // The sub-questionnaire questions, for the question list and count
    // they were listed from.
    mutable std::vector<TvultarSsQuest*> FSousQuestionnaires;
    mutable quint64 FRevisionSousQuestionnaires = ~quint64(0);
    mutable qint32 FNombreSousQuestionnaires = -1;
    mutable qint64 FExamensSousQuestionnaires = 0;
    std::vector<qint32> FInstables;
    bool FRouteEnBoucle = false;
    // The walk's state right before a routing that read an answer (`prefixe`
    // is the route's length then), how that routing was asked (`ecran`: a
    // screen's own next question followed) and where it led.
    struct Aiguillage
    {
        qint32 i = 0;
        size_t prefixe = 0;
        qint32 retourDe = 0;
        bool boucle = false;
        bool ecran = true;
        qint32 suite = 0;
        std::set<qint32> retours;
        std::set<qint32> suivies;
    };
    // The last walk without `Atteinte`: its route, which questions it holds
    // (`dans`, by display position up to the end's), whether it came back
    // on itself, and each routing on the way that read an answer, in the
    // order walked. Every other routing leads where it did while the
    // display order, the screens and every question's jumps and conditions
    // stay as they were (`valide`), so that while each of those routings
    // still leads where it did the walk is this one, and when one leads
    // elsewhere the walk goes on from the state kept before it.
    struct TraceRoute
    {
        bool valide = false;
        quint64 revisionEcrans = 0;
        qint32 nombre = 0;
        const TVultarQuestion* const* ordre = nullptr;
        std::vector<qint32> route;
        std::vector<bool> dans;
        bool boucle = false;
        std::vector<Aiguillage> aiguillages;
        // Where the computed questions stand in `route`, in its order.
        std::vector<size_t> calculs;
    };
    TraceRoute FTraceRoute;
    qint64 FDecisionsRoute = 0;
    // Kept from one walk to the next: a step allocates nothing the size of
    // the questionnaire.
    std::vector<qint32> FRouteMarche;
    std::vector<bool> FDansRoute;
    std::vector<bool> FTenues;
    std::vector<bool> FPasse;
    // Display positions of the computed questions, for the display order
    // and question count of the trace.
    std::vector<qint32> FPositionsCalculs;
    std::vector<bool> FEstCalcul; // by display position, up to the count + 1
    quint64 FRevisionCalculs = ~quint64(0);
    const TVultarQuestion* const* FOrdreCalculs = nullptr;
    qint32 FNombreCalculs = -1;
    void RejoueRouteDans(std::vector<qint32>& route, const std::function<void(qint32)>& Atteinte,
                         bool CalculsSeuls = false);
    // The first of the trace's routings reading an answer that now leads
    // elsewhere, each asked in turn; their count when none does.
    size_t PremierAiguillageChange();
    // What the check of the kept route found, for the walk that follows it
    // at once (at `FGenerationTrace` then); -1: not known.
    size_t FAiguillageChange = size_t(-1);
    quint64 FGenerationAiguillage = 0;
    // Sets aside the answers off `route` and gives back those on it, but
    // for the questions of `Tenues` (display positions), whose answers stay
    // where they are; the questions whose answers changed hands go to
    // `Changees`.
    void RangeReponses(const std::vector<qint32>& route, const std::vector<bool>& Tenues,
                       std::vector<qint32>& Changees);
    // Side stores answer no question while the cells are written for a
    // comparison only.
    bool FAnnexesMuettes = false;
    const TFicheOrigine* FFicheOrigine = nullptr;
    // LecturesCalculs and what they were read for: the display order, the
    // screens' numbering and each question's formula (file order).
    std::vector<TLectureCalcul> FLecturesCalculs;
    std::vector<const TVultarQuestion*> FLecturesAffichage;
    std::vector<qint32> FLecturesEcrans;
    std::vector<QString> FLecturesFormules;
    bool FLecturesLien = false;
    bool FLecturesValides = false;
    // Puts the origin's cells back in a record being written: `Cellules`
    // points at the first cell of the record built.
    void RemetCellulesOrigine(char* Cellules, qint64 Taille, bool Flux) const;
};
