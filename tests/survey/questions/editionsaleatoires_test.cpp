// Edits of a study as an invariant: a study drawn at random is converted to
// its survey document, receives a random sequence of the document's editing
// commands, and is saved with its classic file.
//
// What is drawn: versions 21, 22 and 23; with stored respondents (1 to 6) or
// none; questions of every kind the classic file offers (closed with one or
// several answers, more than 250 labels or a repeated label, transitions;
// numeric, text, linked text cells, date, time, computed, wide and memo
// texts, GUID, key variable, program, sub-questionnaire); in the stream
// layout, sometimes identifiers that tell nothing apart (all null, or all
// the same); sometimes a first save without edits; with data, sometimes the
// document the edits start from is the one the previous version saved (its
// kept questions remember no editable property); then 1 to 4 edits among:
// move, swap, insert and delete a question; cut and paste, copy and paste;
// insert, append and delete a single classic question; change a kind, or
// take another question's kind and content; add (up to a 251st), remove,
// remove and add together, reorder, move, clear and rename labels (of kept
// questions too), paste another question's label among them; change a text width, a title, numeric bounds, a
// numeric format, help lines, the information text, the short title, the branch, a closed question's
// compulsory answer, minimum, enrichment, order, rotation and ranking flags, its answer kind and count;
// insert a sub-questionnaire.
//
// How it is judged, never through the document road: the data file is
// decoded by its record layout (cell widths and cell contents of each class,
// records at 255 + (n - 1) x T), each answer tied to its question by the
// question's title (the edits only append recognisable suffixes to titles
// and labels) and each stored code to its label text; the classic file is
// read as definitions (syntax items of the old layout from its ".STX").
// - With data, a saved study must decode every stored answer the same
//   through the new classic file, keep its record size, its number of
//   questions, every question and every label's code, leave the data files
//   as they were, and hold every change made beside the record (help,
//   information, short title, branch, closed settings, label texts); a
//   refused one must leave every file byte for byte as it was, and is a
//   wrong refusal when the same document, written where no data exists,
//   would have kept all of that.
// - Without data, every change is written: the classic file holds the
//   document's titles, labels, widths, bounds and the changes beside them
//   in its order (a transition's classic question holds its screen and
//   title alone, as its mapping has it); a document the classic file cannot
//   hold (a closed question of more than 250 labels) is refused with a
//   message.
//
// SAISIE_GRAINE and SAISIE_TOURS set the first seed and the number of
// studies (study i uses seed + i; a failure prints the line replaying it).
#include "support/tirage.h"

#include "base/streamio.h"
#include "platform/scripteddialogs.h"
#include "platform/tclassregistry.h"
#include "platform/tguid.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <random>

namespace {

const QString SuffixeTitre = QStringLiteral(" ~t");
const QString SuffixeLibelle = QStringLiteral(" bis");
const QString Lien = QStringLiteral("{LINK}");

QString Base(QString texte, const QString& suffixe)
{
    texte = texte.trimmed();
    while (texte.endsWith(suffixe))
        texte.chop(suffixe.size());
    return texte;
}

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QByteArray> Dossier(const QString& dossier)
{
    QMap<QString, QByteArray> fichiers;
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files))
        fichiers.insert(f.fileName(), Octets(f.absoluteFilePath()));
    return fichiers;
}

// ---- the classic file, read as definitions ---------------------------------------------------

struct Definition
{
    QString classe, titre, identite;
    bool quali = false, texte = false, quanti = false;
    int nbrRep = 0, champ = 0, largeurLue = 0, decimal = 0;
    double min = 0, max = 0;
    QStringList libelles;
    // What the editing commands change besides the record: help lines,
    // information text, short title, branch, and a closed question's
    // settings.
    QStringList aide;
    QString info, court;
    // The identifier the file gives the question (stream layout), empty
    // when null: what the respondents' metadata are filed under; and its
    // unique number.
    QString guid;
    int numero = 0;
    int renvoi = 0, minimum = 0;
    // The title of the question the branch names, read by data entry's
    // screens; "0" for no branch, "<fin>" past the last question.
    QString renvoiTitre;
    bool obligatoire = false, enrichie = false, ordonne = false, rotation = false, classement = false;
};

struct Questionnaire
{
    bool ouvert = false;
    int version = 0;
    qint32 tailleIndividu = 0;
    QList<Definition> questions;
};

Questionnaire LitQuestionnaire(const QString& chemin)
{
    Questionnaire lu;
    TvultarParam prm;
    prm.SetNom(chemin);
    // The syntax items of the old layout are in the ".STX" file beside it.
    prm.SetGereStx(true);
    prm.SetFichierStx(true);
    try {
        prm.SetEstOuvert(true);
    } catch (...) {
        return lu;
    }
    if (!prm.EstOuvert())
        return lu;
    lu.ouvert = true;
    lu.version = prm.Version();
    lu.tailleIndividu = prm.TailleIndividu;
    QString precedente;
    int liens = 0;
    for (qint32 n = 1; n <= prm.NBChamps(); ++n) {
        TVultarQuestion* q = prm.GetQuestion(n);
        Definition d;
        d.classe = q->ClassName();
        QString titre = q->FTitre.Text();
        titre.remove(QStringLiteral("\r\n"));
        d.titre = titre.trimmed();
        if (d.titre == Lien) {
            d.identite = precedente + QStringLiteral("#%1").arg(++liens);
        } else {
            d.identite = Base(d.titre, SuffixeTitre);
            precedente = d.identite;
            liens = 0;
        }
        d.libelles = q->FReponses.ToQStringList();
        d.largeurLue = int(q->GetTailleQuestion());
        d.aide = q->FenAide.ToQStringList();
        if (q->IdQuestionLu().D1 != 0)
            d.guid = q->IdQuestionLu().ToString();
        d.numero = q->NumeroUnique;
        d.info = q->GetInfSt();
        d.court = q->ftitc.ToQStringList().join(u'\n').trimmed();
        d.renvoi = q->ChemineQ.empty() ? 0 : q->ChemineQ.front().ou;
        d.renvoiTitre = QStringLiteral("0");
        if (d.renvoi > 0) {
            const TVultarQuestion* cible = prm.GetQuestionLien(d.renvoi);
            d.renvoiTitre = cible ? cible->FTitre.Text().remove(QStringLiteral("\r\n")).trimmed()
                                  : QStringLiteral("<fin>");
        }
        if (const TStxQuali* reglages = q->VoirQuali()) {
            d.obligatoire = reglages->Obligatoire;
            d.minimum = reglages->Min;
        }
        if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
            d.quali = true;
            d.nbrRep = quali->NbrRep;
            d.enrichie = quali->Enrichie;
            d.ordonne = quali->Ordonne;
            d.rotation = quali->rotation;
            d.classement = quali->classement;
        } else if (auto* texte = dynamic_cast<TvultarTexte*>(q)) {
            d.texte = true;
            d.nbrRep = texte->NbrRep;
            d.champ = texte->Champ;
        } else if (auto* quanti = dynamic_cast<TvultarQuanti*>(q);
                   quanti && !dynamic_cast<TvultarCalcul*>(q)) {
            d.quanti = true;
            d.min = quanti->Min;
            d.max = quanti->max;
            d.decimal = quanti->Decimal;
        }
        lu.questions.append(d);
    }
    return lu;
}

// The width of a cell in the layout of the data file (`ancien`: version 22
// or below), from the question's class and definition.
int Largeur(const Definition& d, bool ancien)
{
    if (d.quali) {
        if (d.classe == u"TVultarQualiEclate")
            return 0;
        if (ancien)
            return d.nbrRep == 1 ? 1 : d.nbrRep + 1;
        return 9 + d.nbrRep * (d.libelles.size() >= 256 ? 4 : 1);
    }
    if (d.classe == u"TVultarWideText")
        return d.nbrRep * (2 * d.champ + 4) + 3;
    if (d.classe == u"TVultarMemoText")
        return d.largeurLue;
    if (d.texte)
        return d.nbrRep * (d.champ + (ancien ? 1 : 5));
    if (d.classe == u"TvultarQuanti")
        return ancien ? 7 : 9;
    if (d.classe == u"TvultarCalcul")
        return d.largeurLue == 0 ? 0 : (ancien ? 7 : 9);
    if (d.classe == u"TvultarDate" || d.classe == u"TvultarHeure")
        return 5;
    if (d.classe == u"TVultarGUID")
        return 17;
    if (d.classe == u"TvultarVarClef")
        return 33;
    if (d.classe == u"TvultarSsQuest" || d.classe == u"TvultarProg")
        return 0;
    return d.largeurLue;
}

quint32 Mot32(const QByteArray& octets, int i)
{
    quint32 v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | quint8(octets.at(i + k));
    return v;
}

// What a closed cell says: the label texts of its codes.
QString SensQuali(const QByteArray& cellule, const Definition& d, bool ancien)
{
    QList<quint32> codes;
    const auto statut = [](quint8 b) -> QString {
        if (b == 0)
            return QStringLiteral("vide");
        if (b == 255)
            return QStringLiteral("nc");
        return QString();
    };
    if (cellule.isEmpty())
        return QStringLiteral("rien");
    const quint8 b = quint8(cellule.at(0));
    if (!statut(b).isEmpty())
        return statut(b);
    if (ancien) {
        if (d.nbrRep == 1) {
            codes.append(b);
        } else {
            for (int i = 1; i <= qMin(int(b), d.nbrRep); ++i)
                codes.append(quint8(cellule.at(i)));
        }
    } else {
        const quint32 nombre = d.nbrRep == 1 ? 1 : Mot32(cellule, 1);
        const int w = d.libelles.size() >= 256 ? 4 : 1;
        for (quint32 i = 0; i < qMin<quint32>(nombre, quint32(d.nbrRep)); ++i)
            codes.append(w == 4 ? Mot32(cellule, 5 + int(i) * 4) : quint8(cellule.at(5 + int(i))));
    }
    QStringList sens;
    for (quint32 c : codes) {
        if (c == 254)
            sens.append(QStringLiteral("?"));
        else if (c >= 1 && c <= quint32(d.libelles.size()))
            sens.append(Base(d.libelles.at(int(c) - 1), SuffixeLibelle));
        else
            sens.append(QStringLiteral("#%1").arg(c));
    }
    return sens.join(u'|');
}

// Every stored answer, by question identity, decoded from the data file
// with the definitions `q`; `surcout` is what a record holds besides its
// cells (the length word and user information from version 23).
QList<QMap<QString, QString>> Decode(const QByteArray& donnees, const Questionnaire& q, bool ancien,
                                     int surcout, int taille)
{
    QList<QMap<QString, QString>> repondants;
    if (taille <= 0)
        return repondants;
    const qint64 nombre = (donnees.size() - 255) / taille;
    for (qint64 r = 0; r < nombre; ++r) {
        QMap<QString, QString> sens;
        qint64 pos = 255 + r * taille + surcout;
        for (const Definition& d : q.questions) {
            const int w = Largeur(d, ancien);
            const QByteArray cellule = donnees.mid(pos, w);
            pos += w;
            if (w == 0)
                continue;
            sens.insert(d.identite, d.quali
                                        ? QString(QStringLiteral("choix:") + SensQuali(cellule, d, ancien))
                                        : QString(d.classe + u':' + QString::fromLatin1(cellule.toHex())));
        }
        repondants.append(sens);
    }
    return repondants;
}

int SommeLargeurs(const Questionnaire& q, bool ancien)
{
    int somme = 0;
    for (const Definition& d : q.questions)
        somme += Largeur(d, ancien);
    return somme;
}

// ---- random studies -------------------------------------------------------------------------

class Tirage
{
public:
    explicit Tirage(quint32 graine) : FAlea(graine) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAlea); }
    bool Pile(int pourcent = 50) { return Entre(1, 100) <= pourcent; }
    QString Mot(int longueur)
    {
        static const QString lettres = QStringLiteral("abcdeéfghijklmnopqrstuvwxyzAÀBCÇDE");
        QString mot;
        for (int i = 0; i < longueur; ++i)
            mot.append(lettres.at(Entre(0, int(lettres.size()) - 1)));
        return mot;
    }

private:
    std::mt19937 FAlea;
};

std::unique_ptr<TvultarQuali> Quali(Tirage& t, int version, const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    int labels = t.Entre(2, 7);
    const int forme = t.Entre(1, 12);
    if (forme == 1)
        labels = version > 22 ? t.Entre(251, 270) : t.Entre(251, 253);
    for (int i = 1; i <= labels; ++i)
        q->FReponses.Add(QStringLiteral("L%1 %2").arg(i).arg(t.Mot(t.Entre(1, 5))));
    if (forme == 2 && labels >= 3)
        q->FReponses.Put(2, q->FReponses.Strings(0).toUpper());
    if (forme == 3) {
        q->NbrRep = 0;
        q->Enrichie = q->rotation = q->classement = q->Ordonne = true;
    } else {
        q->NbrRep = quint8(t.Pile() ? 1 : t.Entre(2, qMin(labels, 4)));
    }
    return q;
}

void Question(TvultarParam& prm, Tirage& t, int version, int n)
{
    const auto titre = [n](const char* nom) {
        return QStringLiteral("%1 %2").arg(QLatin1String(nom)).arg(n);
    };
    switch (t.Entre(1, 15)) {
    case 1:
    case 2:
    case 3:
        prm.AjouteVraiChamps(Quali(t, version, titre("Choix")));
        break;
    case 4: {
        auto q = New<TvultarQuanti>();
        q->FTitre.Add(titre("Nombre"));
        q->Min = 0;
        q->max = 10000;
        q->NbrCar = quint8(t.Entre(1, 6));
        q->Decimal = quint8(t.Entre(0, 2));
        q->MajFormat();
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 5:
    case 6: {
        auto q = New<TvultarTexte>();
        q->FTitre.Add(titre("Texte"));
        q->NbrRep = 1;
        q->Champ = t.Entre(1, 40);
        if (version < 22 && t.Pile(20))
            q->NbrRep = quint8(t.Entre(2, 3));
        prm.AjouteVraiChamps(std::move(q));
        if (t.Pile(30))
            for (int i = t.Entre(1, 2); i > 0; --i) {
                auto lien = New<TvultarTexte>();
                lien->FTitre.Add(Lien);
                lien->NbrRep = 1;
                lien->Champ = t.Entre(2, 20);
                prm.AjouteVraiChamps(std::move(lien));
            }
        break;
    }
    case 7: {
        auto q = New<TvultarDate>();
        q->FTitre.Add(titre("Date"));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 8: {
        auto q = New<TvultarHeure>();
        q->FTitre.Add(titre("Heure"));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 9: {
        auto q = New<TvultarCalcul>();
        q->FTitre.Add(titre("Calcul"));
        q->SetFormule(QStringLiteral("%1+1").arg(t.Entre(1, 9)));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 10: {
        auto q = New<TVultarWideText>();
        q->FTitre.Add(titre("Large"));
        q->NbrRep = 1;
        q->Champ = t.Entre(1, 30);
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 11: {
        auto q = New<TVultarMemoText>();
        q->FTitre.Add(titre("Memo"));
        q->NbrRep = 1;
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 12: {
        auto q = New<TVultarGUID>();
        q->FTitre.Add(titre("Identifiant"));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 13: {
        auto q = New<TvultarVarClef>();
        q->FTitre.Add(titre("Clef"));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    case 14: {
        auto q = New<TvultarProg>();
        q->FTitre.Add(titre("Programme"));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    default: {
        auto q = New<TvultarSsQuest>();
        q->FTitre.Add(titre("Sous"));
        q->SetNom(QStringLiteral("SOUS%1.P").arg(n));
        q->SetRepetition(t.Entre(1, 3));
        prm.AjouteVraiChamps(std::move(q));
        break;
    }
    }
}

void Repond(Tirage& t, TVultarQuestion& q)
{
    if (t.Pile(15))
        return;
    if (auto* quali = dynamic_cast<TvultarQuali*>(&q)) {
        if (quali->NbrRep > 0)
            quali->SetString(QString::number(t.Entre(1, qMin(quali->FReponses.Count(), 250))));
    } else if (auto* texte = dynamic_cast<TvultarTexte*>(&q)) {
        QString s = t.Mot(t.Entre(1, qMax(1, qMin(texte->Champ, 20))));
        texte->MetReponse(s);
    } else if (dynamic_cast<TvultarQuanti*>(&q) && !dynamic_cast<TvultarCalcul*>(&q)) {
        q.SetString(QString::number(t.Entre(0, 9999)));
    } else if (dynamic_cast<TvultarDate*>(&q)) {
        q.SetString(
            QStringLiteral("%1/%2/20%3").arg(t.Entre(10, 28)).arg(t.Entre(10, 12)).arg(t.Entre(10, 30)));
    } else if (dynamic_cast<TvultarHeure*>(&q)) {
        q.SetString(QStringLiteral("%1:%2").arg(t.Entre(10, 23)).arg(t.Entre(10, 59)));
    } else if (auto* guid = dynamic_cast<TVultarGUID*>(&q)) {
        guid->SetGUID(TGUID::NewGuid());
    } else if (dynamic_cast<TvultarVarClef*>(&q)) {
        q.SetString(QString::number(t.Entre(1, 500)));
    }
}

// Questions of the stream layout whose identifiers tell nothing apart, as
// files of older programs hold them: all null (`forme` 1), or all the first
// question's (2). The identifiers are found by their bytes in the file.
bool IdentifiantsSansValeur(const QString& fichierP, TvultarParam& prm, int forme)
{
    QByteArray octets = Octets(fichierP);
    QByteArray premier;
    for (qint32 n = 1; n <= prm.NBChamps(); ++n) {
        TMemoryStream m;
        StreamWriteGUID(m, prm.GetQuestion(n)->GetIdQuestion());
        const QByteArray g = m.Data();
        if (premier.isEmpty())
            premier = g;
        const qsizetype i = octets.indexOf(g);
        if (i < 0 || octets.indexOf(g, i + 1) >= 0)
            return false;
        octets.replace(i, g.size(), forme == 1 ? QByteArray(g.size(), '\0') : premier);
    }
    QFile f(fichierP);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

bool Etude(Tirage& t, const QString& chemin, int version, int repondants, bool& sansIdentifiants)
{
    sansIdentifiants = false;
    TvultarParam prm;
    prm.SetVersion(quint8(version));
    prm.SetNom(chemin);
    prm.SetGereStx(true);
    for (int n = 1, nombre = t.Entre(3, 8); n <= nombre; ++n)
        Question(prm, t, version, n);
    prm.sauvegarde(quint8(version));
    if (version >= 22 && t.Pile(25)) {
        if (!IdentifiantsSansValeur(chemin + QStringLiteral(".P"), prm, t.Pile(70) ? 1 : 2))
            return false;
        sansIdentifiants = true;
    }
    if (repondants == 0)
        return true;
    TvultarParam relu;
    relu.SetNom(chemin);
    relu.SetGereStx(true);
    relu.SetEstOuvert(true);
    if (!relu.EstOuvert())
        return false;
    TvultarSaisie saisie;
    saisie.SetParam(&relu);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return false;
    for (int r = 0; r < repondants; ++r) {
        relu.RAZTotal();
        for (qint32 q = 1; q <= relu.NBChamps(); ++q)
            Repond(t, *relu.GetQuestion(q));
        // A number that ties a sub-questionnaire's records has one holder:
        // a respondent drawn with one another holds goes without it.
        for (int essai = 0;; ++essai) {
            try {
                saisie.Enregistrer(-1);
                break;
            } catch (const ECleDejaPrise& e) {
                TVultarQuestion* cle = relu.GetQuestion(e.Detenteur().Question);
                if (cle == nullptr || essai >= relu.NBChamps())
                    return false;
                cle->SetString(QString());
                if (cle->GetAsInteger() > 0)
                    cle->RazData();
            }
        }
    }
    saisie.SetOuvert(false);
    return true;
}

// ---- editing commands of the document --------------------------------------------------------

bool EstQuestion(const TObjetDV* e)
{
    return e && !e->Parent() && InheritsFrom(e, QStringLiteral("TObjetDVBase")) &&
           !InheritsFrom(e, QStringLiteral("TDVReponse"));
}

QList<TObjetDV*> Questions(TLDVNode& doc)
{
    QList<TObjetDV*> questions;
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (EstQuestion(doc.GetObjetDV(i)))
            questions.append(doc.GetObjetDV(i));
    return questions;
}

std::unique_ptr<TObjetDV> Element(TLDVNode& doc, const char* classe, const QString& libelle)
{
    std::unique_ptr<TObjetDV> e = ClassesObjetsDV().Create(QString::fromLatin1(classe), &doc, QString());
    if (e)
        e->SetLibelle(libelle);
    return e;
}

// What the edits changed beside the record, to be found in the classic file
// once it is written: (question identity, property), and the new texts of
// labels.
struct Suivi
{
    QSet<QPair<QString, QString>> proprietes;
    QList<QPair<QString, QString>> libelles;
    void Note(TObjetDV* e, const char* propriete)
    {
        if (e->Libelle().trimmed() != Lien)
            proprietes.insert({Base(e->Libelle(), SuffixeTitre), QString::fromLatin1(propriete)});
    }
};

// The labels of a question as the document holds them: a closed question's
// without its trailing empty answer, a kept question's all its answers.
QList<TObjetDV*> Reponses(TObjetDV* q)
{
    QList<TObjetDV*> reponses;
    const int n = dynamic_cast<TDVQuali*>(q) ? dynamic_cast<TDVQuali*>(q)->NbReponsesReelles() : q->Count();
    for (int i = 0; i < n; ++i)
        if (InheritsFrom(q->Fils(i), QStringLiteral("TDVReponse")))
            reponses.append(q->Fils(i));
    return reponses;
}

// The labels the document's commands reach: those it lists among its
// entries (a kept question's answers are its own, not the document's).
QList<TObjetDV*> EntreesReponses(TLDVNode& doc, TObjetDV* q)
{
    QList<TObjetDV*> entrees = Reponses(q);
    entrees.removeIf([&](TObjetDV* r) { return doc.IndexOfDVObjet(r) < 0; });
    return entrees;
}

// Applies one drawn command; answers its name, empty when nothing fitted.
QString Edite(TLDVNode& doc, Tirage& t, int& nouveaux, Suivi& suivi)
{
    const QList<TObjetDV*> questions = Questions(doc);
    if (questions.isEmpty())
        return QString();
    TObjetDV* a = questions.at(t.Entre(0, int(questions.size()) - 1));
    TObjetDV* b = questions.at(t.Entre(0, int(questions.size()) - 1));
    auto* quali = dynamic_cast<TDVQuali*>(a);
    const int reelles = quali ? quali->NbReponsesReelles() : 0;
    switch (t.Entre(1, 32)) {
    case 1:
        if (a == b)
            return QString();
        doc.MoveNode(doc.IndexOfDVObjet(a), doc.IndexOfDVObjet(b));
        return QStringLiteral("move");
    case 2: {
        if (a == b)
            return QString();
        if (doc.IndexOfDVObjet(a) > doc.IndexOfDVObjet(b))
            std::swap(a, b);
        const int ia = doc.IndexOfDVObjet(a);
        const int suite = ia + 1 + (dynamic_cast<TDVQuali*>(a) ? a->Count() : 0);
        TObjetDV* apresA = suite < doc.Count() ? doc.GetObjetDV(suite) : nullptr;
        doc.MoveNode(ia, doc.IndexOfDVObjet(b));
        if (apresA && apresA != b)
            doc.MoveNode(doc.IndexOfDVObjet(b), doc.IndexOfDVObjet(apresA));
        return QStringLiteral("swap");
    }
    case 3: {
        const char* classe = t.Pile() ? "TDVTexte" : "TDVQuanti";
        auto e = Element(doc, classe, QStringLiteral("Nouvelle %1").arg(++nouveaux));
        doc.Insert(doc.IndexOfDVObjet(a), std::move(e), 0);
        return QStringLiteral("insert");
    }
    case 4:
        doc.Delete(doc.IndexOfDVObjet(a));
        return QStringLiteral("delete");
    case 5:
        if (!quali || reelles >= 250)
            return QString();
        doc.InsertChild(doc.IndexOfDVObjet(quali->Fils(quali->Count() - 1)),
                        Element(doc, "TDVReponse", QStringLiteral("Ajout %1").arg(++nouveaux)));
        return QStringLiteral("add label");
    case 6:
        if (!quali || reelles < 1 || !t.Pile(60))
            return QString();
        for (int k = reelles; k < 251; ++k)
            doc.InsertChild(doc.IndexOfDVObjet(quali->Fils(quali->Count() - 1)),
                            Element(doc, "TDVReponse", QStringLiteral("Ajout %1").arg(++nouveaux)));
        return QStringLiteral("251st label");
    case 7:
        if (!quali || reelles < 2)
            return QString();
        doc.Delete(doc.IndexOfDVObjet(quali->Fils(t.Entre(0, reelles - 1))));
        return QStringLiteral("remove label");
    case 8: {
        if (!quali || reelles < 2)
            return QString();
        const int i = t.Entre(0, reelles - 1);
        const int j = (i + t.Entre(1, reelles - 1)) % reelles;
        doc.MoveNode(doc.IndexOfDVObjet(quali->Fils(i)), doc.IndexOfDVObjet(quali->Fils(j)));
        return QStringLiteral("reorder labels");
    }
    case 9: {
        if (!quali || reelles < 1)
            return QString();
        TObjetDV* reponse = quali->Fils(t.Entre(0, reelles - 1));
        reponse->SetLibelle(reponse->Libelle().trimmed() + SuffixeLibelle);
        return QStringLiteral("rename label");
    }
    case 10: {
        auto* texte = dynamic_cast<TDVTexte*>(a);
        if (!texte)
            return QString();
        texte->SetNbCaracteres(texte->NbCaracteres() + t.Entre(1, 5));
        return QStringLiteral("width");
    }
    case 11: {
        static const char* const classes[] = {"TDVTexte", "TDVQuanti", "TDVDate"};
        const QString vers = QString::fromLatin1(classes[t.Entre(0, 2)]);
        if (a->ClassName() == vers)
            return QString();
        doc.ChangeType(a, vers);
        return QStringLiteral("kind");
    }
    case 12:
        if (a->Libelle().trimmed() == Lien)
            return QString();
        a->SetLibelle(a->Libelle().trimmed() + SuffixeTitre);
        return QStringLiteral("title");
    case 13: {
        auto* quanti = dynamic_cast<TDVQuanti*>(a);
        if (!quanti)
            return QString();
        quanti->SetMin(-double(t.Entre(1, 50)));
        quanti->SetMax(quanti->Max() + t.Entre(1, 500));
        return QStringLiteral("bounds");
    }
    case 14: {
        auto* quanti = dynamic_cast<TDVQuanti*>(a);
        if (!quanti)
            return QString();
        quanti->SetDecimal((quanti->Decimal() + 1) % 3);
        return QStringLiteral("format");
    }
    case 15: {
        const int i = doc.IndexOfDVObjet(a);
        doc.Insert(i, Element(doc, "TDVFinSousQuestionnaireV2", QString()), 0);
        doc.Insert(i, Element(doc, "TDVTexte", QStringLiteral("Nouvelle %1").arg(++nouveaux)), 0);
        doc.Insert(i, Element(doc, "TDVSousQuestionnaireV2", QStringLiteral("Nouvelle %1").arg(++nouveaux)),
                   0);
        return QStringLiteral("sub-questionnaire");
    }
    case 16: {
        // A label removed and another added: the count stays.
        if (!quali || reelles < 2)
            return QString();
        doc.Delete(doc.IndexOfDVObjet(quali->Fils(t.Entre(0, reelles - 1))));
        doc.InsertChild(doc.IndexOfDVObjet(quali->Fils(quali->Count() - 1)),
                        Element(doc, "TDVReponse", QStringLiteral("Ajout %1").arg(++nouveaux)));
        return QStringLiteral("remove and add label");
    }
    case 17: {
        auto* base = dynamic_cast<TObjetDVBase*>(a);
        if (!base)
            return QString();
        QStringList lignes;
        if (t.Pile(80))
            for (int i = t.Entre(1, 3); i > 0; --i)
                lignes << QStringLiteral("Aide %1 %2").arg(++nouveaux).arg(t.Mot(t.Entre(1, 8)));
        base->SetFenAide(lignes);
        suivi.Note(a, "aide");
        return QStringLiteral("help");
    }
    case 18:
        a->SetInformationQuestion(QStringLiteral("Info %1").arg(++nouveaux));
        suivi.Note(a, "info");
        return QStringLiteral("information");
    case 19: {
        auto* base = dynamic_cast<TObjetDVBase*>(a);
        if (!base)
            return QString();
        base->SetLibelleCourt(QStringLiteral("Court %1").arg(++nouveaux));
        suivi.Note(a, "court");
        return QStringLiteral("short title");
    }
    case 20:
        a->SetBranchement(t.Entre(1, int(questions.size())));
        suivi.Note(a, "renvoi");
        return QStringLiteral("branch");
    case 21:
        if (!quali)
            return QString();
        quali->SetIsObligatoire(!quali->IsObligatoire());
        suivi.Note(a, "obligatoire");
        return QStringLiteral("compulsory");
    case 22:
        if (!quali)
            return QString();
        quali->SetMinReponse(t.Entre(0, 3));
        suivi.Note(a, "minimum");
        return QStringLiteral("minimum");
    case 23:
        if (!quali)
            return QString();
        switch (t.Entre(0, 3)) {
        case 0:
            quali->SetEnrichissable(!quali->Enrichissable());
            break;
        case 1:
            quali->SetOrdonnee(!quali->Ordonnee());
            break;
        case 2:
            quali->SetRotation(!quali->Rotation());
            break;
        default:
            quali->SetClassement(!quali->Classement());
            break;
        }
        suivi.Note(a, "drapeaux");
        return QStringLiteral("closed settings");
    case 24:
        if (!quali || reelles < 1)
            return QString();
        if (t.Pile(40)) {
            quali->SetRepQuali(TTypeRepQuali::tqIllimite);
        } else {
            const int n = t.Entre(1, reelles);
            quali->SetNbReponses(n);
            quali->SetRepQuali(n == 1 ? TTypeRepQuali::tqUneSeule : TTypeRepQuali::tqlimite);
        }
        suivi.Note(a, "reponses");
        return QStringLiteral("answer count");
    case 25: {
        // Cut, then pasted before another question or back in its place.
        const int ia = doc.IndexOfDVObjet(a);
        TObjetDV* devant = a == b || t.Pile(50) ? nullptr : b;
        const int suite = ia + 1 + (dynamic_cast<TDVQuali*>(a) ? a->Count() : 0);
        if (!devant)
            devant = suite < doc.Count() ? doc.GetObjetDV(suite) : nullptr;
        if (!devant)
            return QString();
        doc.CutNode(ia);
        doc.PasteNode(doc.IndexOfDVObjet(devant));
        return QStringLiteral("cut and paste");
    }
    case 26:
        doc.CopyNode(doc.IndexOfDVObjet(a));
        doc.PasteNode(doc.IndexOfDVObjet(b));
        doc.ClearCopyNode();
        return QStringLiteral("copy and paste");
    case 27:
        if (!quali || reelles < 1)
            return QString();
        doc.EffaceReponses(doc.IndexOfDVObjet(a));
        // The empty answer that ends a closed question's answers.
        doc.AddChild(a, Element(doc, "TDVReponse", QString()));
        return QStringLiteral("clear labels");
    case 28: {
        const QList<TObjetDV*> reponses = EntreesReponses(doc, a);
        if (reponses.size() < 2)
            return QString();
        TObjetDV* de = reponses.at(t.Entre(0, int(reponses.size()) - 1));
        TObjetDV* vers = reponses.at(t.Entre(0, int(reponses.size()) - 1));
        if (de == vers)
            return QString();
        doc.MoveNode(de, vers);
        return QStringLiteral("move label");
    }
    case 29: {
        // Labels of any question, kept ones included.
        const QList<TObjetDV*> reponses = Reponses(a);
        if (reponses.isEmpty())
            return QString();
        TObjetDV* reponse = reponses.at(t.Entre(0, int(reponses.size()) - 1));
        reponse->SetLibelle(reponse->Libelle().trimmed() + SuffixeLibelle);
        if (a->Libelle().trimmed() != Lien)
            suivi.libelles.append({Base(a->Libelle(), SuffixeTitre), reponse->Libelle()});
        return QStringLiteral("new label text");
    }
    case 30: {
        // The editing commands of single classic questions.
        const int no = a->NoVulQuestion();
        if (no <= 0)
            return QString();
        const int genre = t.Entre(0, 2);
        if (genre == 0)
            return doc.DeleteQuestion(no) ? QStringLiteral("delete classic question") : QString();
        auto q = New<TvultarQuanti>();
        q->FTitre.Add(QStringLiteral("Nouvelle %1").arg(++nouveaux));
        q->Min = 0;
        q->max = 99;
        q->NbrCar = 2;
        q->MajFormat();
        if (genre == 1)
            return doc.InsertTVQ(no, q.release(), true) ? QStringLiteral("insert classic question")
                                                        : QString();
        return doc.AddTVQ(q.release(), true) >= 0 ? QStringLiteral("append classic question") : QString();
    }
    case 32: {
        // Another question's label pasted among this one's, sometimes in
        // place of one removed.
        const QList<TObjetDV*> autres = EntreesReponses(doc, b);
        if (!quali || reelles < 2 || a == b || autres.isEmpty())
            return QString();
        if (t.Pile(50))
            doc.Delete(doc.IndexOfDVObjet(quali->Fils(t.Entre(0, reelles - 1))));
        doc.CopyNode(doc.IndexOfDVObjet(autres.at(t.Entre(0, int(autres.size()) - 1))));
        doc.PasteNode(doc.IndexOfDVObjet(quali->Fils(t.Entre(0, quali->Count() - 1))));
        doc.ClearCopyNode();
        return QStringLiteral("paste another question's label");
    }
    default:
        if (a == b || a->ClassName() == b->ClassName() || dynamic_cast<TDVQuestionConservee*>(a) ||
            dynamic_cast<TDVQuestionConservee*>(b))
            return QString();
        doc.ChangeAndAssignType(b, a);
        return QStringLiteral("kind and content of another");
    }
}

// ---- judging --------------------------------------------------------------------------------

struct Bilan
{
    int etudes = 0, avecDonnees = 0, editions = 0, refusees = 0, enregistrees = 0, reponses = 0;
    int malLues = 0, refusAbusifs = 0, pertes = 0;
    int sansIdentifiants = 0; // studies with data whose identifiers tell nothing apart
    int documentsAnciens = 0; // edits started from a document of the previous version
    QMap<QString, int> parCommande;
    QStringList ecarts;
};

struct Lecture
{
    Questionnaire questionnaire;
    QList<QMap<QString, QString>> reponses;
    int taille = 0;
};

// The stored answers as the definitions of `fichierP` read them, in the
// layout the data file was written in.
Lecture Lit(const QString& fichierP, const QByteArray& donnees, bool ancien, int surcout)
{
    Lecture l;
    l.questionnaire = LitQuestionnaire(fichierP);
    l.taille = SommeLargeurs(l.questionnaire, ancien) + surcout;
    l.reponses = Decode(donnees, l.questionnaire, ancien, surcout, l.taille);
    return l;
}

// Differences between what the records said and what they say now: record
// size, questions and the code of every label, then every stored answer.
QStringList Ecarts(const Lecture& avant, const Lecture& apres, int& malLues)
{
    QStringList ecarts;
    // Side files and quotas know the questions by their numbers.
    if (apres.questionnaire.questions.size() != avant.questionnaire.questions.size())
        ecarts.append(QStringLiteral("%1 questions became %2")
                          .arg(avant.questionnaire.questions.size())
                          .arg(apres.questionnaire.questions.size()));
    if (apres.taille != avant.taille)
        ecarts.append(QStringLiteral("record of %1 bytes became %2").arg(avant.taille).arg(apres.taille));
    // The questions keep their order, cells or not.
    QStringList ordreAvant, ordreApres;
    for (const Definition& d : avant.questionnaire.questions)
        ordreAvant.append(d.identite);
    for (const Definition& d : apres.questionnaire.questions)
        if (ordreAvant.contains(d.identite))
            ordreApres.append(d.identite);
    if (ordreApres.size() == ordreAvant.size() && ordreApres != ordreAvant)
        ecarts.append(QStringLiteral("questions [%1] became [%2]")
                          .arg(ordreAvant.join(QStringLiteral(", ")), ordreApres.join(QStringLiteral(", "))));
    QMap<QString, const Definition*> nouvelles;
    for (const Definition& d : apres.questionnaire.questions)
        nouvelles.insert(d.identite, &d);
    // What tells the stored questions apart besides their titles: their
    // identifiers when each has its own, else their numbers when each has
    // its own.
    QSet<QString> guids, numeros;
    bool identifiants = true, numerotees = true;
    for (const Definition& d : avant.questionnaire.questions) {
        identifiants = identifiants && !d.guid.isEmpty() && !guids.contains(d.guid);
        guids.insert(d.guid);
        numerotees = numerotees && d.numero > 0 && !numeros.contains(QString::number(d.numero));
        numeros.insert(QString::number(d.numero));
    }
    numerotees = numerotees && !identifiants;
    for (const Definition& d : avant.questionnaire.questions) {
        const Definition* n = nouvelles.value(d.identite);
        if (!n) {
            ecarts.append(QStringLiteral("question \"%1\" is gone").arg(d.identite));
            continue;
        }
        if (n->classe != d.classe)
            ecarts.append(
                QStringLiteral("question \"%1\": %2 became %3").arg(d.identite, d.classe, n->classe));
        // Where the file tells every question apart by its identifier (or
        // its number), a question given another one (a copy in its place)
        // is another question for what is filed under it.
        if (identifiants && n->guid != d.guid)
            ecarts.append(
                QStringLiteral("question \"%1\": identifier %2 became %3").arg(d.identite, d.guid, n->guid));
        if (numerotees && n->numero != d.numero)
            ecarts.append(QStringLiteral("question \"%1\": number %2 became %3")
                              .arg(d.identite)
                              .arg(d.numero)
                              .arg(n->numero));
        for (qsizetype i = 0; d.quali && i < d.libelles.size(); ++i)
            if (i >= n->libelles.size() ||
                Base(n->libelles.at(i), SuffixeLibelle) != Base(d.libelles.at(i), SuffixeLibelle)) {
                ecarts.append(QStringLiteral("question \"%1\": code %2 (%3) changed its label")
                                  .arg(d.identite)
                                  .arg(i + 1)
                                  .arg(d.libelles.at(i)));
                break;
            }
    }
    for (qsizetype r = 0; r < avant.reponses.size(); ++r) {
        const QMap<QString, QString> lu =
            r < apres.reponses.size() ? apres.reponses.at(r) : QMap<QString, QString>();
        for (auto it = avant.reponses.at(r).cbegin(); it != avant.reponses.at(r).cend(); ++it) {
            if (lu.value(it.key()) == it.value())
                continue;
            ++malLues;
            if (ecarts.size() < 12)
                ecarts.append(QStringLiteral("respondent %1, question \"%2\": \"%3\" read as \"%4\"")
                                  .arg(r + 1)
                                  .arg(it.key(), it.value(), lu.value(it.key())));
        }
    }
    return ecarts;
}

// The classes of the study's questions the document has no element for: the
// classic file written keeps them, from the study, in their places.
bool SansElement(const Definition& d)
{
    return d.classe == u"TVultarGUID" || d.classe == u"TvultarVarClef" || d.classe == u"TvultarProg";
}

// Without data, the classic file written holds the document as it is: the
// questions of the main record in order, their titles, labels, widths and
// bounds; and every question of the study the document had no element for
// (an identifier, a key variable, a program question, a "{LINK}" text
// continuation a text took in, which gives the text its width back).
QStringList ChangementsPerdus(TLDVNode& doc, const Questionnaire& ecrit, const Questionnaire& etude)
{
    QStringList attendues;
    QList<TObjetDV*> elements;
    int bloc = 0;
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2")))
            ++bloc;
        else if (InheritsFrom(e, QStringLiteral("TDVFinSousQuestionnaireV2")))
            --bloc;
        else if (bloc == 0 && EstQuestion(e))
            elements.append(e);
    }
    QList<const Definition*> questions;
    QStringList gardees, tenues; // class and title
    for (const Definition& d : ecrit.questions)
        if (SansElement(d))
            gardees.append(d.classe + u' ' + d.titre);
        else if (d.classe != u"TvultarSsQuest")
            questions.append(&d);
    int suitesTenues = 0;
    for (const Definition& d : etude.questions) {
        if (SansElement(d))
            tenues.append(d.classe + u' ' + d.titre);
        suitesTenues += d.titre == u"{LINK}" ? 1 : 0;
    }
    QStringList perdus;
    std::sort(gardees.begin(), gardees.end());
    std::sort(tenues.begin(), tenues.end());
    if (gardees != tenues)
        perdus.append(QStringLiteral("questions without element [%1] written as [%2]")
                          .arg(tenues.join(QStringLiteral(", ")), gardees.join(QStringLiteral(", "))));
    // A "{LINK}" continuation written after a text (or another) where the
    // document has none is one the text took in: its width goes back to
    // the text.
    QHash<const Definition*, int> suites;
    {
        QList<const Definition*> sansSuites;
        qsizetype j = 0;
        int rendues = 0;
        for (const Definition* d : std::as_const(questions)) {
            const bool element = j < elements.size() && elements.at(j)->Libelle().trimmed() == d->titre;
            if (!element && d->titre == u"{LINK}" && !sansSuites.isEmpty() && sansSuites.last()->texte) {
                suites[sansSuites.last()] += d->champ;
                ++rendues;
                continue;
            }
            sansSuites.append(d);
            ++j;
        }
        if (rendues > suitesTenues)
            perdus.append(QStringLiteral("%1 \"{LINK}\" continuations written, the study held %2")
                              .arg(rendues)
                              .arg(suitesTenues));
        questions = sansSuites;
    }
    // A sub-questionnaire block writes its own index variable into the main
    // file; where it stands is the block's business, not an edit's.
    const auto index = [](const QString& titre) {
        return Base(titre, SuffixeTitre) == QStringLiteral("Index sous questionnaire");
    };
    elements.removeIf([&](TObjetDV* e) { return index(e->Libelle()); });
    questions.removeIf([&](const Definition* d) { return index(d->titre); });
    QStringList titresDoc, titresFichier;
    for (TObjetDV* e : elements)
        titresDoc.append(e->Libelle().trimmed());
    for (const Definition* d : questions)
        titresFichier.append(d->titre);
    if (titresDoc != titresFichier)
        return {QStringLiteral("questions [%1] written as [%2]")
                    .arg(titresDoc.join(QStringLiteral(", ")), titresFichier.join(QStringLiteral(", ")))};
    for (qsizetype i = 0; i < elements.size(); ++i) {
        TObjetDV* e = elements.at(i);
        const Definition& d = *questions.at(i);
        if (auto* quali = dynamic_cast<TDVQuali*>(e)) {
            QStringList libelles;
            for (int k = 0; k < quali->NbReponsesReelles(); ++k)
                libelles.append(quali->Fils(k)->Libelle().trimmed());
            // A label repeated (whatever its case) is written with its code
            // before it, so that the classic file tells them apart.
            QStringList lus;
            for (const QString& l : d.libelles) {
                const QString prefixe = QStringLiteral("R%1 ").arg(lus.size() + 1);
                const bool repete = l.startsWith(prefixe) && lus.size() < libelles.size() &&
                                    l.mid(prefixe.size()).trimmed() == libelles.at(lus.size());
                lus.append(repete ? l.mid(prefixe.size()).trimmed() : l.trimmed());
            }
            if (!d.quali || libelles != lus)
                perdus.append(QStringLiteral("labels of \"%1\": [%2] written as [%3]")
                                  .arg(d.titre, libelles.join(u'|'), lus.join(u'|')));
        } else if (auto* texte = dynamic_cast<TDVTexte*>(e)) {
            if (!d.texte || d.champ + suites.value(&d) != texte->NbCaracteres())
                perdus.append(QStringLiteral("width of \"%1\": %2 written as %3")
                                  .arg(d.titre)
                                  .arg(texte->NbCaracteres())
                                  .arg(d.champ + suites.value(&d)));
        } else if (auto* quanti = dynamic_cast<TDVQuanti*>(e)) {
            if (!d.quanti || d.min != quanti->Min() || d.max != quanti->Max() ||
                d.decimal != quanti->Decimal())
                perdus.append(QStringLiteral("bounds or format of \"%1\"").arg(d.titre));
        }
    }
    return perdus;
}

// The changes of `suivi` that the classic file written does not hold: a
// change is written, or the save is refused; never dropped.
// The title of the question a number of the main level of the document
// names, as the classic file writes it: a sub-questionnaire block numbers
// its index variable and its call; a "{LINK}" continuation is part of the
// screen before it. "0" for none, "<fin>" past the last question.
QString TitreNumeroDocument(TLDVNode& doc, qint32 Numero)
{
    if (Numero <= 0)
        return QStringLiteral("0");
    QString precedent;
    int bloc = 0;
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        const bool debut = InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2"));
        if (InheritsFrom(e, QStringLiteral("TDVFinSousQuestionnaireV2")))
            --bloc;
        if (bloc > 0 || !(debut || EstQuestion(e)))
            continue;
        const QString titre = e->Libelle().trimmed();
        const qint32 n = e->NoVulQuestion();
        if (debut && (n == Numero || n + 1 == Numero))
            return n == Numero ? QStringLiteral("Index sous questionnaire") : titre;
        if (!debut && n == Numero)
            return titre == Lien && !precedent.isEmpty() ? precedent : titre;
        if (titre != Lien)
            precedent = titre;
        if (debut)
            ++bloc;
    }
    return QStringLiteral("<fin>");
}

QStringList ChangementsOublies(TLDVNode& doc, const Questionnaire& ecrit, const Suivi& suivi)
{
    const auto element = [&](const QString& identite) -> TObjetDV* {
        TObjetDV* trouve = nullptr;
        for (TObjetDV* e : Questions(doc))
            if (e->Libelle().trimmed() != Lien && Base(e->Libelle(), SuffixeTitre) == identite) {
                if (trouve)
                    return nullptr;
                trouve = e;
            }
        return trouve;
    };
    const auto definition = [&](const QString& identite) -> const Definition* {
        const Definition* trouve = nullptr;
        for (const Definition& d : ecrit.questions)
            if (d.identite == identite) {
                if (trouve)
                    return nullptr;
                trouve = &d;
            }
        return trouve;
    };
    const auto oui = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList oublis;
    for (const auto& [identite, propriete] : suivi.proprietes) {
        TObjetDV* e = element(identite);
        const Definition* d = definition(identite);
        // A transition's classic question is its screen and title alone,
        // as its mapping has it.
        if (!e || !d || InheritsFrom(e, QStringLiteral("TDVTransition")))
            continue;
        auto* base = dynamic_cast<TObjetDVBase*>(e);
        auto* quali = dynamic_cast<TDVQuali*>(e);
        QString document, fichier;
        if (propriete == u"aide" && base) {
            document = base->FenAide().join(u'\n');
            fichier = d->aide.join(u'\n');
        } else if (propriete == u"info") {
            document = e->InformationQuestion();
            fichier = d->info;
        } else if (propriete == u"court" && base) {
            // Without a short title of its own, a question reads its title
            // as one.
            document = base->LibelleCourt().trimmed();
            fichier = document.isEmpty() && d->court == d->titre ? QString() : d->court;
        } else if (propriete == u"renvoi") {
            // A question kept whole writes its branch as it holds it; an
            // element's names a question, which the file names by its own
            // number.
            if (dynamic_cast<TDVQuestionConservee*>(e)) {
                document = QString::number(qMax(0, e->Branchement()));
                fichier = QString::number(d->renvoi);
            } else {
                document = TitreNumeroDocument(doc, e->Branchement());
                fichier = d->renvoiTitre;
                // A call the classic file held without an index question
                // is written back without one: a jump to the block's index
                // goes on to its call.
                if (document == u"Index sous questionnaire") {
                    bool index = false;
                    for (qsizetype k = 1; k < ecrit.questions.size(); ++k)
                        if (ecrit.questions[k].titre == fichier)
                            index = index || ecrit.questions[k - 1].titre == u"Index sous questionnaire";
                    if (!index)
                        document = TitreNumeroDocument(doc, e->Branchement() + 1);
                }
            }
        } else if (propriete == u"obligatoire" && quali && d->quali) {
            document = oui(quali->IsObligatoire());
            fichier = oui(d->obligatoire);
        } else if (propriete == u"minimum" && quali && d->quali) {
            document = QString::number(qMax(0, quali->MinReponse()));
            fichier = QString::number(d->minimum);
        } else if (propriete == u"drapeaux" && quali && d->quali) {
            document = oui(quali->Enrichissable()) + oui(quali->Ordonnee()) + oui(quali->Rotation()) +
                       oui(quali->Classement());
            fichier = oui(d->enrichie) + oui(d->ordonne) + oui(d->rotation) + oui(d->classement);
        } else if (propriete == u"reponses" && quali && d->quali) {
            document = QString::number(quali->RepQuali() == TTypeRepQuali::tqIllimite
                                           ? qMin(quali->NbReponsesReelles(), 250)
                                           : qBound(0, quali->NbReponses(), 255));
            fichier = QString::number(d->nbrRep);
        } else {
            continue;
        }
        if (document != fichier)
            oublis.append(QStringLiteral("%1 of \"%2\": \"%3\" written as \"%4\"")
                              .arg(propriete, identite, document, fichier));
    }
    for (const auto& [identite, texte] : suivi.libelles) {
        TObjetDV* e = element(identite);
        const Definition* d = definition(identite);
        if (!e || !d)
            continue;
        bool dansDocument = false;
        for (const TObjetDV* r : Reponses(e))
            dansDocument = dansDocument || r->Libelle().trimmed() == texte;
        bool ecrit = false;
        for (const QString& l : d->libelles)
            ecrit = ecrit || l.trimmed() == texte || l.trimmed().endsWith(u' ' + texte);
        if (dansDocument && !ecrit)
            oublis.append(QStringLiteral("label \"%1\" of \"%2\" not written").arg(texte, identite));
    }
    return oublis;
}

// The document as the previous version wrote it: its kept questions'
// blocks end where their definition does, without the editable properties
// this version remembers after it (help, information, short title, branch,
// comments, correction, label texts). Each kept question's record (class
// name, size, then one block per class level, each its size and its bytes)
// is read level by level to its last block, that block read to the end of
// its definition, the rest cut off, and the sizes of the block, of the
// record and of the document's elements mended. Empty when a record does
// not read so.
QByteArray DocumentSansEditablesRetenus(TLDVNode& doc)
{
    TMemoryStream flux;
    if (!doc.SaveToStream(flux))
        return {};
    QByteArray octets = flux.Data();
    const auto entier = [&](qsizetype i) { return qFromLittleEndian<qint32>(octets.constData() + i); };
    const QByteArray nom = QByteArray(1, char(TDVQuestionConservee::StaticClassName().size())) +
                           TDVQuestionConservee::StaticClassName().toLatin1();
    qsizetype curseur = 0, retires = 0;
    int gardees = 0;
    for (int i = 0; i < doc.Count(); ++i)
        gardees += dynamic_cast<const TDVQuestionConservee*>(doc.GetObjetDV(i)) != nullptr;
    for (int k = 0; k < gardees; ++k) {
        // The next record whose levels end exactly where its size says.
        qsizetype taille = -1, bloc = -1;
        for (qsizetype e = octets.indexOf(nom, curseur); e >= 0 && bloc < 0; e = octets.indexOf(nom, e + 1)) {
            taille = e + nom.size();
            if (taille + 4 > octets.size())
                return {};
            const qsizetype fin = taille + 4 + entier(taille);
            qsizetype niveau = taille + 4, dernier = -1;
            while (niveau + 4 <= fin && entier(niveau) > 0) {
                dernier = niveau;
                niveau += 4 + entier(niveau);
            }
            if (niveau == fin && dernier >= 0)
                bloc = dernier;
        }
        if (bloc < 0)
            return {};
        TMemoryStream lu(octets.mid(bloc + 4, entier(bloc)));
        lu.Seek(StreamReadInt32(lu), TSeekOrigin::soCurrent);
        QStringList lignes;
        QString motif;
        StreamReadStrings(lu, lignes);
        StreamReadUnicodeStr(lu, motif);
        if (lu.Remaining() >= 5) {
            StreamReadByte(lu);
            lu.Seek(StreamReadInt32(lu), TSeekOrigin::soCurrent);
        }
        const qsizetype coupe = lu.Size() - lu.Position();
        if (motif.isEmpty() || coupe <= 0)
            return {};
        octets.remove(bloc + 4 + lu.Position(), coupe);
        qToLittleEndian<qint32>(entier(bloc) - qint32(coupe), octets.data() + bloc);
        qToLittleEndian<qint32>(entier(taille) - qint32(coupe), octets.data() + taille);
        retires += coupe;
        curseur = bloc + 4 + lu.Position();
    }
    // The elements' record as a whole: after the format's version (a double)
    // and the header (its size, then its bytes).
    if (octets.size() < 12)
        return {};
    const qsizetype liste = 12 + entier(8);
    if (liste + 4 > octets.size())
        return {};
    qToLittleEndian<qint32>(entier(liste) - qint32(retires), octets.data() + liste);
    return octets;
}

bool TropDeLibelles(TLDVNode& doc)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (auto* quali = dynamic_cast<TDVQuali*>(doc.GetObjetDV(i));
            quali && quali->NbReponsesReelles() > 250)
            return true;
    return false;
}

void Essai(quint32 graine, Bilan& bilan)
{
    Tirage t(graine);
    const int version = std::array{21, 22, 23}[size_t(t.Entre(0, 2))];
    const int repondants = t.Pile(65) ? t.Entre(1, 6) : 0;
    const QString memoire = QStringLiteral("/dev/shm");
    QTemporaryDir dir = QFileInfo(memoire).isWritable()
                            ? QTemporaryDir(memoire + QStringLiteral("/edition-XXXXXX"))
                            : QTemporaryDir();
    QTemporaryDir ailleurs = QFileInfo(memoire).isWritable()
                                 ? QTemporaryDir(memoire + QStringLiteral("/edition-XXXXXX"))
                                 : QTemporaryDir();
    const QString chemin = dir.filePath(QStringLiteral("ENQ"));
    const QString ou =
        QStringLiteral("seed %1 (version %2, %3 respondents)").arg(graine).arg(version).arg(repondants);
    const auto ecart = [&](const QString& texte) { bilan.ecarts.append(ou + QStringLiteral(": ") + texte); };
    bool sansIdentifiants = false;
    if (!Etude(t, chemin, version, repondants, sansIdentifiants)) {
        ecart(QStringLiteral("the study could not be written"));
        return;
    }
    ++bilan.etudes;
    const QString fichierP = chemin + QStringLiteral(".P");
    const QString document = chemin + QStringLiteral(".fge");
    const bool ancien = version <= 22;
    const QByteArray donnees = Octets(chemin + QStringLiteral(".S01"));
    const Questionnaire initial = LitQuestionnaire(fichierP);
    const int surcout = initial.tailleIndividu - SommeLargeurs(initial, ancien);
    if (repondants > 0) {
        ++bilan.avecDonnees;
        bilan.sansIdentifiants += sansIdentifiants;
        // The decoding itself is checked on the file as it was written.
        if (version > 22 ? surcout < 4 : surcout != 0)
            ecart(QStringLiteral("cells of %1 bytes in a record of %2")
                      .arg(SommeLargeurs(initial, ancien))
                      .arg(initial.tailleIndividu));
        if ((donnees.size() - 255) != qint64(repondants) * initial.tailleIndividu)
            ecart(QStringLiteral("data file of %1 bytes for %2 records of %3")
                      .arg(donnees.size())
                      .arg(repondants)
                      .arg(initial.tailleIndividu));
    }

    // Sometimes a first save without any edit: the numbers the document
    // gives the questions are then those of the file.
    const int passages = t.Pile(40) ? 2 : 1;
    // Sometimes the document the edits start from is the one the previous
    // version saved, whose kept questions remember no editable property.
    const bool documentAncien = repondants > 0 && t.Pile(40);
    bilan.documentsAnciens += documentAncien;
    int nouveaux = 0;
    for (int passage = 1; passage <= passages; ++passage) {
        const bool sansEdition = passage < passages;
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        if (!doc.LoadVultar(fichierP)) {
            ecart(QStringLiteral("not converted"));
            return;
        }
        if (documentAncien) {
            const QByteArray ancien = DocumentSansEditablesRetenus(doc);
            QFile f(document);
            if (ancien.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(ancien) != ancien.size()) {
                ecart(QStringLiteral("the previous version's document could not be made"));
                return;
            }
            f.close();
            if (!doc.LoadFromFile(document, true, true)) {
                ecart(QStringLiteral("the previous version's document does not load"));
                return;
            }
        }
        if (doc.Locked() != (repondants > 0)) {
            ecart(QStringLiteral("lock %1").arg(doc.Locked()));
            return;
        }
        const Lecture avant = Lit(fichierP, donnees, ancien, surcout);
        const QMap<QString, QByteArray> fichiersAvant = Dossier(dir.path());
        QStringList editions;
        Suivi suivi;
        for (int k = sansEdition ? 0 : t.Entre(1, 4); k > 0; --k) {
            QString edition;
            for (int essai = 0; essai < 8 && edition.isEmpty(); ++essai) {
                try {
                    edition = Edite(doc, t, nouveaux, suivi);
                } catch (const std::exception& e) {
                    ecart(QStringLiteral("an edit raised: ") + QString::fromLocal8Bit(e.what()));
                    return;
                }
            }
            if (!edition.isEmpty())
                editions.append(edition);
        }
        bilan.editions += int(editions.size());
        for (const QString& e : std::as_const(editions))
            ++bilan.parCommande[e];
        const QString quoi =
            editions.isEmpty() ? QStringLiteral("no edit") : editions.join(QStringLiteral(", "));
        const int messagesAvant = int(boites.Texts().size());
        const bool enregistre = doc.SaveToFile(document, true, false);
        const bool message = boites.Texts().size() > messagesAvant;

        if (repondants == 0) {
            if (enregistre) {
                ++bilan.enregistrees;
                const Questionnaire ecrit = LitQuestionnaire(fichierP);
                for (const QString& perdu : ChangementsPerdus(doc, ecrit, avant.questionnaire) +
                                                ChangementsOublies(doc, ecrit, suivi)) {
                    ++bilan.pertes;
                    ecart(quoi + QStringLiteral(": lost ") + perdu);
                }
            } else {
                ++bilan.refusees;
                if (!TropDeLibelles(doc) || !message)
                    ecart(quoi + QStringLiteral(": refused without data"));
                if (Dossier(dir.path()) != fichiersAvant)
                    ecart(quoi + QStringLiteral(": refused, yet files changed"));
            }
            continue;
        }

        if (!enregistre) {
            ++bilan.refusees;
            if (!message)
                ecart(quoi + QStringLiteral(": refused without a message"));
            if (Dossier(dir.path()) != fichiersAvant)
                ecart(quoi + QStringLiteral(": refused, yet files changed"));
            // Would the same document, written where no data exists, have
            // kept every stored answer?
            if (!TropDeLibelles(doc) &&
                doc.SaveToFile(ailleurs.filePath(QStringLiteral("ENQ.fge")), true, false)) {
                int malLues = 0;
                const Lecture possible =
                    Lit(ailleurs.filePath(QStringLiteral("ENQ.P")), donnees, ancien, surcout);
                if (Ecarts(avant, possible, malLues).isEmpty()) {
                    ++bilan.refusAbusifs;
                    ecart(quoi +
                          QStringLiteral(": refused, though every stored answer would read the same (") +
                          boites.Texts().value(messagesAvant) + u')');
                }
            }
            if (!sansEdition)
                continue;
            return;
        }
        ++bilan.enregistrees;
        if (message)
            ecart(quoi + QStringLiteral(": saved with a message: ") + boites.Texts().value(messagesAvant));
        const Lecture apres = Lit(fichierP, donnees, ancien, surcout);
        // A new title is only text: it is written, kept questions included.
        QStringList titresEcrits;
        for (const Definition& d : apres.questionnaire.questions)
            titresEcrits.append(d.titre);
        for (TObjetDV* e : Questions(doc))
            if (e->Libelle().trimmed().endsWith(SuffixeTitre) &&
                !titresEcrits.contains(e->Libelle().trimmed())) {
                ++bilan.pertes;
                ecart(quoi +
                      QStringLiteral(": the new title \"%1\" was not written").arg(e->Libelle().trimmed()));
            }
        for (const QString& perdu : ChangementsOublies(doc, apres.questionnaire, suivi)) {
            ++bilan.pertes;
            ecart(quoi + QStringLiteral(": saved, but dropped ") + perdu);
        }
        if (LitQuestionnaire(fichierP).tailleIndividu != initial.tailleIndividu)
            ecart(quoi + QStringLiteral(": the classic file's record is %1 bytes instead of %2")
                             .arg(LitQuestionnaire(fichierP).tailleIndividu)
                             .arg(initial.tailleIndividu));
        for (const auto& repondant : avant.reponses)
            bilan.reponses += int(repondant.size());
        int malLues = 0;
        for (const QString& e : Ecarts(avant, apres, malLues))
            ecart(quoi + QStringLiteral(": saved, but ") + e);
        bilan.malLues += malLues;
        if (Octets(chemin + QStringLiteral(".S01")) != donnees)
            ecart(quoi + QStringLiteral(": the data file changed"));
    }
}

} // namespace

TEST(EditionsAleatoires, EveryEditOfAStudyIsWrittenOrRefusedAndNoStoredAnswerIsMisread)
{
    RegistreClassesQuestionsDV();
    const quint64 graine = tirage::Graine(20261214u);
    const int etudes = tirage::Tours(300);
    tirage::Annonce(graine, etudes);
    Bilan bilan;
    QList<quint64> echecs;
    for (int i = 0; i < etudes; ++i) {
        const qsizetype avant = bilan.ecarts.size();
        Essai(tirage::Germe32(graine + quint64(i)), bilan);
        if (bilan.ecarts.size() > avant)
            echecs.append(graine + quint64(i));
    }
    std::printf("[ edition  ] %d studies (%d with data), %d edits tried, %d saves refused, %d saved, "
                "%d stored answers compared, %d misread, %d wrong refusals, %d changes lost\n",
                bilan.etudes, bilan.avecDonnees, bilan.editions, bilan.refusees, bilan.enregistrees,
                bilan.reponses, bilan.malLues, bilan.refusAbusifs, bilan.pertes);
    QStringList commandes;
    for (auto it = bilan.parCommande.cbegin(); it != bilan.parCommande.cend(); ++it)
        commandes << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    std::printf("[ edition  ] %d studies with data whose identifiers tell nothing apart, %d edited from a "
                "document of the previous version; edits: %s\n",
                bilan.sansIdentifiants, bilan.documentsAnciens,
                qPrintable(commandes.join(QStringLiteral(", "))));
    for (quint64 g : echecs.mid(0, 5))
        std::printf("[ edition  ] replay: %s\n", tirage::Rejoue(g).c_str());
    EXPECT_EQ(bilan.etudes, etudes);
    // A sweep holds studies with data (a study replayed alone may not).
    if (etudes >= 10) {
        EXPECT_GT(bilan.avecDonnees, 0);
    }
    EXPECT_EQ(bilan.malLues, 0);
    EXPECT_EQ(bilan.refusAbusifs, 0);
    EXPECT_TRUE(bilan.ecarts.isEmpty()) << bilan.ecarts.mid(0, 30).join(u'\n').toStdString();
}
