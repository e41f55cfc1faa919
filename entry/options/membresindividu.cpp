#include "entry/options/membresindividu.h"

#include "platform/choixdialogs.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/lecteurdonnees.h"
#include "respondents/niveauxdessous.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tbailcle.h"
#include "respondents/tclesfichier.h"
#include "respondents/tmouvementcles.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <map>
#include <memory>
#include <QFileInfo>
#include <QStringList>
#include <vector>

QString FichierSsQuestionnaire(const TvultarSsQuest& Q)
{
    return ChangeFileExt(Q.Nom(), QString());
}

bool EstMembreDe(TvultarParam& Membres, const QString& NomCourt, qint32 Cle)
{
    const auto* clef = dynamic_cast<const TvultarVarClef*>(Membres.GetQuestion(1));
    return clef != nullptr && clef->rep.Nom == NomCourt && clef->rep.Individu == Cle;
}

namespace {

// One sub-questionnaire's records tied to the respondent by one key question.
struct MembresCle
{
    QString questionnaire; // without extension
    TVultarQuestion* cle = nullptr;
    qint32 questionCle = 0; // display position of the key question
};

QString FichierDonneesMembres(const QString& questionnaire, const QString& extension)
{
    return ExtractFileName(questionnaire) + QLatin1Char('.') + extension;
}

// A move whose undoing could not write every record: its intent stays, and
// the next opening for entry brings the records back to the number the
// enclosing record holds.
QString TexteMouvementLaisse(const TMouvementCles& mouvement)
{
    return QStringLiteral(
               "Le déplacement reste noté (%1) : il sera achevé à la prochaine ouverture du fichier "
               "pour la saisie.")
        .arg(QFileInfo(mouvement.Chemin()).fileName());
}

QString ListePlaces(const QList<qint32>& places)
{
    QStringList l;
    for (qint32 p : places)
        l << QString::number(p);
    return l.join(QStringLiteral(", "));
}

QString FichierDonneesComplet(const QString& questionnaire, const QString& extension)
{
    return questionnaire + QLatin1Char('.') + extension;
}

// A questionnaire and its data file, open for reading; `ouvert` false when
// either is missing. The questionnaire stays read between two such readers
// (TLecteurDonnees): every number typed asks.
struct FichierLu
{
    TLecteurDonnees lecteur;
    bool ouvert = false;

    FichierLu(const QString& questionnaire, const QString& extension) : lecteur(questionnaire, extension)
    {
        ouvert = lecteur.Ouvre();
    }
    TvultarParam& param() const { return *lecteur.Param(); }
    TvultarSaisie& saisie() const { return lecteur.Saisie(); }
};

// The records of a sub-questionnaire's data file whose key cell ties them
// to (`nomCourt`, `cle`), found by the index of the key cells.
QList<qint32> Rattaches(const QString& questionnaire, const QString& extension, const QString& nomCourt,
                        qint32 cle)
{
    FichierLu f(questionnaire, extension);
    if (!f.ouvert || cle <= 0)
        return {};
    return f.saisie().Rattaches(nomCourt, cle);
}

// Who holds `cle` at the question of file position `position` (1-based) in
// the data file, other than record `sauf`: read from the key cells as the
// file holds them now, or the entry still running that holds it (none when
// that entry is `entree`). None when that question ties no level below, or
// is a key cell (the records of one enclosing record share it by design).
TDetenteurCle DetenteurDans(const QString& questionnaire, const QString& extension, qint32 position,
                            qint32 cle, qint32 sauf, const QByteArray& entree = {}, bool avecLibre = true)
{
    FichierLu f(questionnaire, extension);
    // Without a data file yet no record holds a number: the data file object
    // still says which number is free.
    if (f.lecteur.Param() == nullptr || cle <= 0)
        return {};
    f.saisie().SetEntree(entree);
    const TDetenteurCle d = f.saisie().DetenteurCle(position, cle, sauf, avecLibre);
    f.saisie().SetEntree({});
    return d;
}

// The levels below a sub-questionnaire whose records follow its records'
// key cell: the same number ties them, so they move with it.
using NiveauSuivant = TNiveauDessous;
void NiveauxSuivants(const QString& questionnaire, const QString& extension, int profondeur,
                     QList<NiveauSuivant>& niveaux)
{
    NiveauxSuivantsCle(questionnaire, extension, profondeur, niveaux);
}

// How the operator tells the records of a sub-questionnaire apart: their
// place and their first text answer.
QStringList DecritEnregistrements(const QString& questionnaire, const QString& extension,
                                  const QList<qint32>& places)
{
    QStringList l;
    FichierLu f(questionnaire, extension);
    for (qint32 p : places) {
        QString texte;
        if (f.ouvert && p <= f.saisie().NbIndividus()) {
            f.saisie().SetIndividu(p);
            for (qint32 i = 0; i < f.param().NbQuestionsFichier() && texte.isEmpty(); ++i)
                if (TVultarQuestion* q = f.param().QuestionFichier(i); NommeEnregistrement(*q))
                    texte = q->GetAsString().trimmed();
        }
        l << (texte.isEmpty() ? QStringLiteral("Enregistrement %1").arg(p)
                              : QStringLiteral("Enregistrement %1 : %2").arg(p).arg(texte));
    }
    return l;
}

// Record `place` of the data file as the operator knows it, named for
// holding `cle` at key question `position` (file position); the record
// alone (by its place and file) when the file cannot say more.
TDetenteurCle DecritDans(const QString& questionnaire, const QString& extension, qint32 position, qint32 cle,
                         qint32 place)
{
    TDetenteurCle d;
    FichierLu f(questionnaire, extension);
    if (f.ouvert)
        d = f.saisie().DecritFiche(position, cle, place);
    if (d.Place < 1) {
        d.Place = place;
        d.Cle = cle;
        d.Fichier = FichierDonneesMembres(questionnaire, extension);
    }
    return d;
}

// A record named again, once the operator has read it in full: a member by
// its first text answer (its place when it has none), a respondent by its
// number and first text answer.
QString RappelleDetenteur(const TDetenteurCle& d, const QString& preposition)
{
    const QString texte = d.Texte.trimmed();
    if (!d.Membre)
        return QStringLiteral("%1l'individu %2%3")
            .arg(preposition.isEmpty() ? QString() : preposition + QLatin1Char(' '), QString::number(d.Place),
                 texte.isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(texte));
    const QString article = preposition.isEmpty()  ? QStringLiteral("le")
                            : preposition == u"de" ? QStringLiteral("du")
                                                   : QStringLiteral("au");
    return texte.isEmpty() ? QStringLiteral("%1 membre de l'enregistrement %2").arg(article).arg(d.Place)
                           : QStringLiteral("%1 membre « %2 »").arg(article, texte);
}

// What the operator chose for one group of records under a shared number,
// told once the store went through.
struct ChoixPartage
{
    QString questionnaire; // the group's, without extension
    QString qui, autre;    // the record stored and the other holder, named again
    qint32 ancienne = 0;
    qint32 nouvelle = 0;
    QList<qint32> proposes, choisis;
};

// The records `Lies` of group `M` carry number `Partage.Cle`, which record
// `Individu` and the record `Partage` names both hold: the operator ticks
// those that follow `Individu` to its new number; the others stay. Raises,
// nothing written, when the operator gives up.
QList<qint32> ChoisitPartages(TvultarParam& Param, const QString& Extension, qint32 Individu, qint32 Position,
                              qint32 QuestionCle, qint32 Nouvelle, const TDetenteurCle& Partage,
                              const TMouvementCles::Groupe& M, const QList<qint32>& Lies, ChoixPartage& Choix)
{
    // Both holders named as the operator knows them: a member by its first
    // text answer and its household, never by a record number alone.
    const TDetenteurCle moi = DecritDans(Param.Nom(), Extension, Position, Partage.Cle, Individu);
    const QString texte =
        QStringLiteral(
            "Le numéro %1 de la question %2 est à la fois celui %3 et celui %4 : rien ne dit auquel "
            "des deux appartiennent les enregistrements ci-dessous du sous-questionnaire %5 (fichier "
            "%6). Cochez ceux qui suivent %7 %8 ; les autres restent %9.")
            .arg(QString::number(Partage.Cle), QString::number(QuestionCle),
                 DesigneDetenteur(moi, QStringLiteral("de")), DesigneDetenteur(Partage, QStringLiteral("de")),
                 ExtractFileName(M.questionnaire), FichierDonneesMembres(M.questionnaire, Extension),
                 RappelleDetenteur(moi, QString()),
                 Nouvelle > 0 ? QStringLiteral("sous son nouveau numéro %1").arg(Nouvelle)
                              : QStringLiteral("sans numéro (aucun ne le peut)"),
                 RappelleDetenteur(Partage, QStringLiteral("à")));
    QList<int> coches;
    if (!AskCoches(QStringLiteral("Numéro partagé"), texte,
                   DecritEnregistrements(M.questionnaire, Extension, Lies), coches))
        throw Exception(
            QStringLiteral("Le choix des enregistrements qui suivent %1 a été abandonné : rien n'a "
                           "été enregistré.")
                .arg(RappelleDetenteur(moi, QString())));
    QList<qint32> choisis;
    for (int c : coches)
        if (c >= 0 && c < Lies.size() && !choisis.contains(Lies[c]))
            choisis << Lies[c];
    Choix.questionnaire = M.questionnaire;
    Choix.qui = RappelleDetenteur(moi, QString());
    Choix.autre = RappelleDetenteur(Partage, QStringLiteral("à"));
    Choix.ancienne = Partage.Cle;
    Choix.nouvelle = Nouvelle;
    Choix.proposes = Lies;
    Choix.choisis = choisis;
    return choisis;
}

// Record `Individu` may not take number `Cle` at its question `QuestionCle`
// (file position `Position`): `Etrangers` (records of a level below) carry
// it already and would be its own. The number that ties nothing is offered.
ECleDejaPrise RefusEtrangers(TvultarParam& Param, const QString& Extension, qint32 Individu,
                             qint32 QuestionCle, qint32 Position, qint32 Cle, const QString& Etrangers)
{
    TDetenteurCle d = DetenteurDans(Param.Nom(), Extension, Position, Cle, Individu);
    d.Question = QuestionCle;
    d.Cle = Cle;
    d.Place = 0;
    d.Fichier = FichierDonneesMembres(Param.Nom(), Extension);
    QString texte =
        QStringLiteral("L'individu %1 ne peut pas prendre la clé %2 à sa question %3 : %4 portent "
                       "déjà la clé %2 et seraient les siens.")
            .arg(Individu)
            .arg(Cle)
            .arg(QuestionCle)
            .arg(Etrangers);
    texte += TexteNumeroLibre(d);
    return ECleDejaPrise(d, texte);
}

// Once stored: the records that moved with the record stored and the
// number they now carry, and those left to the other holder.
QString TexteChoixPartages(const std::map<size_t, ChoixPartage>& Choix, const QString& Extension)
{
    QStringList lignes{QStringLiteral("Enregistré.")};
    for (const auto& [groupe, c] : Choix) {
        Q_UNUSED(groupe);
        QList<qint32> restent;
        for (qint32 p : c.proposes)
            if (!c.choisis.contains(p))
                restent << p;
        const QString sousQuestionnaire =
            QStringLiteral("du sous-questionnaire %1 (fichier %2)")
                .arg(ExtractFileName(c.questionnaire), FichierDonneesMembres(c.questionnaire, Extension));
        if (c.choisis.isEmpty())
            lignes << QStringLiteral("Aucun enregistrement %1 ne suit %2.").arg(sousQuestionnaire, c.qui);
        else
            lignes << QStringLiteral(
                          "Les enregistrements %1 qui suivent %2 portent maintenant le numéro %3 :")
                          .arg(sousQuestionnaire, c.qui, QString::number(c.nouvelle))
                   << DecritEnregistrements(c.questionnaire, Extension, c.choisis);
        if (!restent.isEmpty())
            lignes << QStringLiteral("Les enregistrements %1 qui restent %2 gardent le numéro %3 :")
                          .arg(sousQuestionnaire, c.autre, QString::number(c.ancienne))
                   << DecritEnregistrements(c.questionnaire, Extension, restent);
    }
    return lignes.join(QStringLiteral("\r\n"));
}

} // namespace

TDetenteurCle AutreDetenteurCle(TvultarParam& Param, const QString& Extension, qint32 QuestionCle, qint32 Cle,
                                qint32 Individu, const QByteArray& Entree, bool AvecLibre)
{
    TDetenteurCle d =
        DetenteurDans(Param.Nom(), Extension, Param.IndexOfQuestion(Param.GetQuestion(QuestionCle)), Cle,
                      Individu, Entree, AvecLibre);
    // As the operator's questionnaire numbers it.
    d.Question = QuestionCle;
    return d;
}

TDetenteurCle PrendNumero(TvultarParam& Param, const QString& Extension, qint32 QuestionCle, qint32 Cle,
                          const QByteArray& Entree, TBailCle& Bail)
{
    const qint32 position = Param.IndexOfQuestion(Param.GetQuestion(QuestionCle));
    const QString donnees = FichierDonneesComplet(Param.Nom(), Extension);
    // Under the writers' lock no store of the number can slip between the
    // look and the lease.
    const TVerrouEcrivains verrou(donnees);
    if (!verrou.Refus().isEmpty())
        throw Exception(QStringLiteral("Le numéro %1 n'a pas pu être réservé à cette saisie : %2.")
                            .arg(Cle)
                            .arg(verrou.Refus()));
    TDetenteurCle d = AutreDetenteurCle(Param, Extension, QuestionCle, Cle, 0, Entree, false);
    if (!d.Tenu())
        Bail.Prend(donnees, position, Cle, Entree);
    return d;
}

bool EstCleSsQuest(TvultarParam& Param, qint32 Question)
{
    for (const TvultarSsQuest* q : Param.SousQuestionnaires())
        if (QuestionCleSsQuest(*q) == Question)
            return true;
    return false;
}

qint32 NombreRattaches(TvultarParam& Param, const QString& Extension, const QString& NomCourt,
                       qint32 QuestionCle, qint32 Cle)
{
    qint32 n = 0;
    QStringList vus;
    for (const TvultarSsQuest* q : Param.SousQuestionnaires())
        if (QuestionCleSsQuest(*q) == QuestionCle && !vus.contains(FichierSsQuestionnaire(*q))) {
            vus << FichierSsQuestionnaire(*q);
            n += qint32(Rattaches(FichierSsQuestionnaire(*q), Extension, NomCourt, Cle).size());
        }
    return n;
}

QSet<qint32> NumerosQuiLient(TvultarParam& Param, const QString& Extension, qint32 QuestionCle,
                             QSet<qint32>* Attente)
{
    // Without a data file yet, records below may still wait: the data file
    // object asks them all the same.
    FichierLu f(Param.Nom(), Extension);
    return f.saisie().NumerosQuiLient(Param.IndexOfQuestion(Param.GetQuestion(QuestionCle)), Attente);
}

void PrepareNumeros(TvultarParam& Param, const QString& Extension)
{
    try {
        FichierLu f(Param.Nom(), Extension);
        if (f.lecteur.Param() == nullptr)
            return;
        for (const qint32 question : f.saisie().QuestionsCles())
            f.saisie().NumerosQuiLient(question);
    } catch (const Exception&) {
    }
}

QStringList EnregistrementsEnAttente(TvultarParam& Param, const QString& Extension, qint32 QuestionCle,
                                     qint32 Cle, const std::function<bool(const QString&, qint32)>& Siens)
{
    QStringList lignes;
    if (Cle <= 0)
        return lignes;
    QStringList sous;
    for (const TvultarSsQuest* q : Param.SousQuestionnaires())
        if (QuestionCleSsQuest(*q) == QuestionCle && !sous.contains(FichierSsQuestionnaire(*q)))
            sous << FichierSsQuestionnaire(*q);
    if (sous.isEmpty())
        return lignes;
    for (const TNiveauDessous& n :
         NiveauxDessous(sous, FichierDonneesMembres(Param.Nom(), Extension), Extension)) {
        FichierLu f(n.questionnaire, Extension);
        if (!f.ouvert)
            continue;
        QList<qint32> places;
        for (qint32 place : f.saisie().Rattaches(n.nomCourt, Cle))
            if (!(Siens && Siens(n.questionnaire, place)))
                places << place;
        if (places.isEmpty())
            continue;
        QStringList noms;
        for (qint32 p : places) {
            QString texte;
            f.saisie().SetIndividu(p);
            for (qint32 i = 0; i < f.param().NbQuestionsFichier() && texte.isEmpty(); ++i)
                if (TVultarQuestion* q = f.param().QuestionFichier(i); NommeEnregistrement(*q))
                    texte = q->GetAsString().trimmed();
            noms << (texte.isEmpty() ? QString::number(p) : QStringLiteral("%1 « %2 »").arg(p).arg(texte));
        }
        lignes << QStringLiteral("les enregistrements %1 du sous-questionnaire %2 (fichier %3)")
                      .arg(noms.join(QStringLiteral(", ")), ExtractFileName(n.questionnaire),
                           FichierDonneesMembres(n.questionnaire, Extension));
    }
    return lignes;
}

QString TexteEnAttente(qint32 QuestionCle, qint32 Cle, const QString& Fichier, const QStringList& Attente,
                       qint32 Libre)
{
    QString texte =
        QStringLiteral("Le numéro %1 de la question %2 n'est celui d'aucun enregistrement du fichier "
                       "%3, mais des enregistrements de sous-questionnaire l'attendent : %4. Ils "
                       "seront rattachés à cet enregistrement quand il sera enregistré.")
            .arg(Cle)
            .arg(QuestionCle)
            .arg(Fichier, Attente.join(QStringLiteral(" ; ")));
    if (Libre > 0)
        texte +=
            QStringLiteral(" Pour ne pas les prendre, tapez un autre numéro : le %1 est libre.").arg(Libre);
    return texte;
}

void ConfirmeEnAttente(TvultarParam& Param, TvultarSaisie& Saisie)
{
    if (Saisie.UseTCPClient())
        return;
    const QString fichier = FichierDonneesMembres(Param.Nom(), Saisie.Extension());
    QList<qint32> vues;
    for (const TvultarSsQuest* ssq : Param.SousQuestionnaires()) {
        if (vues.contains(QuestionCleSsQuest(*ssq)))
            continue;
        const qint32 question = QuestionCleSsQuest(*ssq);
        vues << question;
        TVultarQuestion* cle = Param.GetQuestion(question);
        if (cle == nullptr || dynamic_cast<TvultarVarClef*>(cle) != nullptr || cle->GetAsInteger() <= 0)
            continue;
        const qint32 numero = cle->GetAsInteger();
        const QStringList attente = EnregistrementsEnAttente(Param, Saisie.Extension(), question, numero);
        if (attente.isEmpty())
            continue;
        // Held by another record, or by the entry still running that
        // stored them, they are its own: the store refuses the number and
        // says so.
        TDetenteurCle d = AutreDetenteurCle(Param, Saisie.Extension(), question, numero, 0, Saisie.Entree());
        if (d.Tenu())
            continue;
        const QString libre = d.Libre > 0 ? QStringLiteral(" (le %1 est libre)").arg(d.Libre) : QString();
        const QString texte =
            TexteEnAttente(question, numero, fichier, attente, 0) +
            QStringLiteral("\r\n\r\nOui : il est enregistré avec eux.\r\nNon : rien n'est enregistré ; "
                           "tapez un autre numéro à la question %1%2.")
                .arg(question)
                .arg(libre);
        if (ShowMessageBox(texte, QStringLiteral("Saisie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            continue;
        d.Question = question;
        d.Cle = numero;
        d.Place = 0;
        d.Fichier = fichier;
        throw ECleDejaPrise(
            d, QStringLiteral("Rien n'est enregistré : tapez un autre numéro à la question %1%2.")
                   .arg(question)
                   .arg(libre));
    }
}

bool RefusDuFichier(const TDetenteurCle& Detenteur, const TvultarSaisie& Saisie)
{
    return Detenteur.Question > 0 &&
           QFileInfo(Saisie.NomComplet()).fileName().compare(Detenteur.Fichier, Qt::CaseInsensitive) == 0;
}

void TMembresIndividu::Retient(TvultarParam& Param)
{
    FCles.clear();
    for (const TvultarSsQuest* q : Param.SousQuestionnaires())
        if (TVultarQuestion* cle = Param.GetQuestion(QuestionCleSsQuest(*q)))
            FCles.insert(cle, cle->GetAsInteger());
}

qint32 TMembresIndividu::CleLue(TvultarParam& Param, qint32 QuestionCle) const
{
    const TVultarQuestion* cle = Param.GetQuestion(QuestionCle);
    return cle ? FCles.value(cle, 0) : 0;
}

void TMembresIndividu::StockeSuivi(TvultarParam& Param, TvultarSaisie& Saisie, qint32 Individu,
                                   const std::function<void(const TSuit&)>& Ecrit)
{
    // The groups of records, one per sub-questionnaire and key question.
    std::vector<MembresCle> groupes;
    for (const TvultarSsQuest* q : Param.SousQuestionnaires()) {
        TVultarQuestion* cle = Param.GetQuestion(QuestionCleSsQuest(*q));
        if (!cle || Param.IndexOfQuestion(cle) < 1)
            continue;
        const QString questionnaire = FichierSsQuestionnaire(*q);
        bool vu = false;
        for (const MembresCle& g : groupes)
            vu = vu || (g.cle == cle && g.questionnaire == questionnaire);
        if (!vu)
            groupes.push_back({questionnaire, cle, QuestionCleSsQuest(*q)});
    }
    if (groupes.empty() || Individu < 1) {
        Ecrit([](const QByteArray&) {});
        return;
    }

    const QString extension = Saisie.Extension();
    const QString nomCourt = NomCourtFichier(Saisie.NomComplet());
    // The enclosing questionnaire again, to read what a record holds.
    TvultarParam lu;
    lu.SetNom(Param.Nom());
    lu.SetEstOuvert(true);
    TMouvementCles mouvement;
    mouvement.pivotQuestionnaire = Param.Nom();
    mouvement.pivotExtension = extension;
    mouvement.pivotPlace = Individu;
    // Per group, the indexes of its groups in the move (itself first, then
    // the levels that follow its key cell).
    std::vector<std::vector<size_t>> suivis(groupes.size());
    // Set once a failed move was undone and its intent removed: the store's
    // own failure handler must not undo it a second time, unprotected.
    bool defait = false;
    // Per group of the move, the records under a shared number the operator
    // chose to take along: asked once, whatever the attempts.
    std::map<size_t, QList<qint32>> choisis;
    std::map<size_t, ChoixPartage> choixDits;

    // Right before each attempt at the write: the records the write makes
    // this respondent's are given the number it is written with, from the
    // one the record it replaces holds.
    const TSuit suit = [&](const QByteArray& remplacee) {
        if (!lu.EstOuvert())
            return;
        // The members are those of the number the file holds now. Where it
        // no longer holds the record the write expects (another station
        // stored it meanwhile), nothing moves: that attempt fails and the
        // next one starts from what the operator chose.
        FichierLu fichier(Param.Nom(), extension);
        if (!fichier.ouvert || Individu > fichier.saisie().NbIndividus())
            return;
        fichier.saisie().SetIndividu(Individu);
        TvultarParam& avant = fichier.param();
        if (!remplacee.isEmpty()) {
            lu.LitFiche(remplacee);
            for (const MembresCle& g : groupes) {
                const qint32 position = Param.IndexOfQuestion(g.cle);
                if (position > avant.NbQuestionsFichier() || position > lu.NbQuestionsFichier() ||
                    avant.QuestionFichier(position - 1)->GetAsInteger() !=
                        lu.QuestionFichier(position - 1)->GetAsInteger())
                    return;
            }
        }
        bool bouge = false;
        for (size_t k = 0; k < groupes.size(); ++k) {
            const MembresCle& g = groupes[k];
            const qint32 position = Param.IndexOfQuestion(g.cle);
            const TVultarQuestion* stockee =
                position <= avant.NbQuestionsFichier() ? avant.QuestionFichier(position - 1) : nullptr;
            const qint32 ancienne = stockee ? const_cast<TVultarQuestion*>(stockee)->GetAsInteger() : 0;
            const qint32 nouvelle = g.cle->GetAsInteger();
            if (suivis[k].empty() && ancienne > 0 && ancienne != nouvelle) {
                QList<NiveauSuivant> niveaux{{g.questionnaire, nomCourt}};
                NiveauxSuivants(g.questionnaire, extension, 8, niveaux);
                for (const NiveauSuivant& n : niveaux) {
                    suivis[k].push_back(mouvement.groupes.size());
                    mouvement.groupes.push_back({position - 1, n.questionnaire, extension, n.nomCourt, {}});
                }
            }
            // Those tied by the number the replaced record holds join the
            // ones already moved. Where another record holds that number
            // too (a file written before numbers were unique), nothing
            // tells whose they are: only those the operator picks go
            // along, the others stay with the other holder.
            if (ancienne > 0 && ancienne != nouvelle) {
                const TDetenteurCle partage =
                    DetenteurDans(Param.Nom(), extension, position, ancienne, Individu);
                for (size_t i : suivis[k]) {
                    TMouvementCles::Groupe& m = mouvement.groupes[i];
                    QList<qint32> lies;
                    for (qint32 p : Rattaches(m.questionnaire, extension, m.nomCourt, ancienne))
                        if (std::none_of(m.places.cbegin(), m.places.cend(),
                                         [p](const TMouvementCles::Place& e) { return e.place == p; }))
                            lies << p;
                    if (partage.Place > 0 && !lies.isEmpty()) {
                        auto choix = choisis.find(i);
                        if (choix == choisis.end())
                            choix = choisis
                                        .emplace(i, ChoisitPartages(Param, extension, Individu, position,
                                                                    g.questionCle, nouvelle, partage, m, lies,
                                                                    choixDits[i]))
                                        .first;
                        QList<qint32> suivent;
                        for (qint32 p : lies)
                            if (choix->second.contains(p))
                                suivent << p;
                        lies = suivent;
                    }
                    for (qint32 p : lies)
                        m.places.append({p, ancienne, ancienne, nouvelle});
                }
            }
            QList<qint32> portes;
            for (size_t i : suivis[k])
                for (TMouvementCles::Place& p : mouvement.groupes[i].places) {
                    p.cible = nouvelle;
                    bouge = bouge || p.courante != nouvelle;
                    if (i == suivis[k].front())
                        portes << p.place;
                }
            if (nouvelle <= 0 && !portes.isEmpty())
                throw Exception(
                    QStringLiteral("L'individu %1 ne peut pas être enregistré sans valeur à sa "
                                   "question %2 : les enregistrements %3 du sous-questionnaire %4 "
                                   "(fichier %5) lui sont rattachés par la clé %6.")
                        .arg(Individu)
                        .arg(g.questionCle)
                        .arg(ListePlaces(portes), ExtractFileName(g.questionnaire),
                             FichierDonneesMembres(g.questionnaire, extension))
                        .arg(ancienne));
            if (nouvelle <= 0 || nouvelle == ancienne)
                continue;
            // The number must tie nothing else: no other record of this
            // file holds it, no record of the level below carries it.
            if (TDetenteurCle autre =
                    DetenteurDans(Param.Nom(), extension, position, nouvelle, Individu, Saisie.Entree());
                autre.Tenu()) {
                autre.Question = g.questionCle;
                throw ECleDejaPrise(autre);
            }
            QList<qint32> etrangers;
            for (qint32 p : Rattaches(g.questionnaire, extension, nomCourt, nouvelle))
                if (!portes.contains(p))
                    etrangers << p;
            if (!etrangers.isEmpty())
                throw RefusEtrangers(
                    Param, extension, Individu, g.questionCle, position, nouvelle,
                    QStringLiteral("les enregistrements %1 du sous-questionnaire %2 (fichier %3)")
                        .arg(ListePlaces(etrangers), ExtractFileName(g.questionnaire),
                             FichierDonneesMembres(g.questionnaire, extension)));
        }
        if (!bouge)
            return;
        // A remote data file's disk is not this station's: no intent can
        // be left beside it.
        if (!Saisie.UseTCPClient())
            mouvement.Ecrit();
        try {
            mouvement.Avance();
        } catch (const Exception& e) {
            QStringList places;
            QString premier;
            qint32 cible = 0;
            for (const auto& m : mouvement.groupes)
                if (!m.places.isEmpty() && premier.isEmpty()) {
                    premier = m.questionnaire;
                    for (const auto& p : m.places) {
                        places << QString::number(p.place);
                        cible = p.cible;
                    }
                }
            QStringList texte{QStringLiteral("Les enregistrements %1 du sous-questionnaire %2 (fichier %3) "
                                             "n'ont pas pu prendre la clé %4 de l'individu %5 : %6")
                                  .arg(places.join(QStringLiteral(", ")), ExtractFileName(premier),
                                       FichierDonneesMembres(premier, extension))
                                  .arg(cible)
                                  .arg(Individu)
                                  .arg(e.Message())};
            texte << mouvement.Recule();
            if (!mouvement.Termine())
                texte << TexteMouvementLaisse(mouvement);
            defait = true;
            texte << QStringLiteral("L'individu n'est pas enregistré.");
            throw Exception(texte.join(QStringLiteral("\r\n")));
        }
    };

    try {
        Ecrit(suit);
    } catch (const Exception& e) {
        if (defait)
            throw;
        QStringList restees = mouvement.Recule();
        if (!mouvement.Termine())
            restees << TexteMouvementLaisse(mouvement);
        if (restees.isEmpty())
            throw;
        throw Exception(e.Message() + QStringLiteral("\r\n") + restees.join(QStringLiteral("\r\n")));
    } catch (...) {
        if (!defait) {
            mouvement.Recule();
            mouvement.Termine();
        }
        throw;
    }
    mouvement.Termine();
    // The operator chose who keeps what: told what the store did with it.
    if (!choixDits.empty())
        ShowMessageBox(TexteChoixPartages(choixDits, extension), SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
}
