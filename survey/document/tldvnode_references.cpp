// The references the elements hold (formulas, jumps, display conditions, a
// transition screen's next screen) between the document's numbering and
// its classic questionnaire's: given in the document's by the conversion,
// read in the questionnaire's by data entry.
#include "base/tlist2int.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tclesfichier.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/traductionreferences.h"
#include "survey/document/trotation.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/deplacementfichiersannexes.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"

#include <ctime>
#include <exception>
#include <optional>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <set>
#include <sys/stat.h>

namespace {

QString TitreReference(const TVultarQuestion* q)
{
    if (!q)
        return QString();
    QString titre = q->FTitre.Text();
    titre.remove(QLatin1Char('\r'));
    titre.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return titre.trimmed();
}

// "question 3 « Age »", with the sub-questionnaire's file when the question
// is one of its own.
QString QuestionNommee(const TTraductionReferences& t, const TVultarQuestion* q, const QString& Fichier)
{
    QString texte = QStringLiteral("question %1 « %2 »").arg(t.Ecrans().Ecran(q)).arg(TitreReference(q));
    if (!Fichier.isEmpty())
        texte += QStringLiteral(" du sous-questionnaire %1").arg(Fichier);
    return texte;
}

// Where a jump to a question without element leads in the document.
QString DestinationSaut(const TTraductionReferences& t, qint32 Suivant, const QString& Fichier)
{
    const TVultarQuestion* q =
        Suivant > 0 ? t.Ecrans().Question(t.VersQuestionnaire(Suivant).Numero) : nullptr;
    return q ? QStringLiteral("à la ") + QuestionNommee(t, q, Fichier)
             : QStringLiteral("à la fin du questionnaire");
}

QString TexteReferenceLaissee(const TTraductionReferences& t, const TVultarQuestion* Source,
                              const TReferenceLaissee& r, const QString& Fichier)
{
    using G = TReferenceLaissee::Genre;
    const QString source = QStringLiteral("la ") + QuestionNommee(t, Source, Fichier);
    const QString cible = QStringLiteral("la ") + QuestionNommee(t, r.Question, Fichier);
    switch (r.genre) {
    case G::Formule:
        return QStringLiteral("la formule de %1 lit %2 : elle n'est pas calculée dans les pages.")
            .arg(source, cible);
    case G::Condition:
        return QStringLiteral("la condition d'affichage de %1 lit %2 : les pages ne la lisent pas.")
            .arg(source, cible);
    case G::Saut:
        return QStringLiteral("le saut de %1 vers %2 mène dans les pages %3.")
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::SautReponse:
        return QStringLiteral("le saut de la réponse %1 de %2 vers %3 mène dans les pages %4.")
            .arg(r.Reponse)
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::SuiteCondition:
        return QStringLiteral(
                   "la condition d'affichage de %1 reprend à %2 : dans les pages, elle reprend %3.")
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::Titre:
        return QStringLiteral("le titre de %1 cite %2 : dans les pages, il ne la cite pas.")
            .arg(source, cible);
    case G::Information:
        return QStringLiteral("le texte d'information de %1 cite %2 : dans les pages, il ne la cite pas.")
            .arg(source, cible);
    case G::SuiteEcran:
        return QStringLiteral("l'écran %1 mène à %2 : dans les pages, il mène %3.")
            .arg(QuestionNommee(t, Source, Fichier).mid(QStringLiteral("question ").size()), cible,
                 r.Suivant > 0 ? DestinationSaut(t, r.Suivant, Fichier)
                               : QStringLiteral("à la question qui le suit"));
    }
    return QString();
}

// What a question the pages lack is, and what data entry does with it, in
// the operator's words.
QString SensPourLaSaisie(const TVultarQuestion* q, bool ElementPossible)
{
    if (dynamic_cast<const TVultarGUID*>(q))
        return QStringLiteral(
            "l'identifiant que le programme donne à chaque individu enregistré ; rien à saisir.");
    if (dynamic_cast<const TvultarVarClef*>(q))
        return QStringLiteral(
            "la clé que le programme remplit pour rattacher l'enregistrement à son individu ; "
            "rien à saisir.");
    if (dynamic_cast<const TvultarProg*>(q))
        return QStringLiteral(
            "une question de programme, qui ne prend pas de réponse tapée ; rien à saisir.");
    if (ElementPossible)
        return QStringLiteral("les pages n'ont pas pu la reprendre ; ici, elle se saisit comme d'habitude.");
    return QStringLiteral("les pages ne connaissent pas ce genre de question ; ici, la saisie la tient comme "
                          "le questionnaire le prévoit.");
}

} // namespace

void TLDVNode::TraduitReferencesConversion(std::vector<std::unique_ptr<NiveauConversion>>& Niveaux)
{
    QStringList questions;  // the questions without element, as named
    QStringList references; // what names them
    for (const std::unique_ptr<NiveauConversion>& niveau : Niveaux) {
        if (!niveau->Prm)
            continue;
        QHash<const TVultarQuestion*, qint32> numeros;
        for (const auto& [q, e] : niveau->Faits)
            if (e && e->NoVulQuestion() > 0 && !numeros.contains(q))
                numeros.insert(q, e->NoVulQuestion());
        TNumerotationEcrans ecrans = TNumerotationEcrans::De(*niveau->Prm);
        // A sub-questionnaire's block numbers its key variable 1, before its
        // first element.
        if (niveau->Bloc && !ecrans.Affichage().empty()) {
            const TVultarQuestion* premiere = ecrans.Affichage().front();
            if (dynamic_cast<const TvultarVarClef*>(premiere) && numeros.value(premiere, -1) <= 0)
                numeros.insert(premiere, 1);
        }
        const TTraductionReferences traduction(std::move(ecrans), std::move(numeros));
        const QString fichier = niveau->Bloc ? ExtractFileName(niveau->Prm->GetNomFichier()) : QString();

        // Each element takes its references translated from the question it
        // was made from (a text widened by its continuations: its own).
        QSet<const TObjetDV*> traduits;
        QSet<const TVultarQuestion*> nommees;
        for (const auto& [q, e] : niveau->Faits) {
            if (!e || traduits.contains(e) || dynamic_cast<const TDVQuestionConservee*>(e))
                continue;
            traduits.insert(e);
            auto* element = const_cast<TObjetDV*>(e);
            QList<TReferenceLaissee> laissees;
            TReferencesQuestion::DElement(*element)
                .Traduites(traduction.SensAutre(), &laissees)
                .DansElement(*element);
            for (const TReferenceLaissee& r : laissees) {
                nommees.insert(r.Question);
                references << TexteReferenceLaissee(traduction, q, r, fichier);
            }
        }
        for (const auto& [q, e] : niveau->Faits) {
            if (e || traduction.NumeroDe(q) > 0)
                continue;
            // A key variable goes without a word, and so does a question
            // whose element class is missing (said apart), unless something
            // names it.
            const bool clef = dynamic_cast<const TvultarVarClef*>(q) != nullptr;
            const bool possible = ElementVultarPossible(q);
            if ((clef || possible) && !nommees.contains(q))
                continue;
            QString texte = QuestionNommee(traduction, q, fichier);
            texte[0] = texte[0].toUpper();
            questions << texte + QStringLiteral(" : ") + SensPourLaSaisie(q, possible);
        }
    }
    if (questions.isEmpty())
        return;
    // Said to the operator who opens the study for entry: what the pages
    // are, which questions they lack, and what that changes here.
    QString message =
        questions.size() == 1
            ? QStringLiteral("Une question de ce questionnaire n'a pas de place dans les pages web de "
                             "l'enquête, que les répondants remplissent eux-mêmes : ces pages ne la montrent "
                             "pas et ne la lisent pas. La saisie ici n'en est pas changée.")
            : QStringLiteral(
                  "%1 questions de ce questionnaire n'ont pas de place dans les pages web de "
                  "l'enquête, que les répondants remplissent eux-mêmes : ces pages ne les montrent "
                  "pas et ne les lisent pas. La saisie ici n'en est pas changée.")
                  .arg(questions.size());
    for (const QString& q : questions)
        message += QStringLiteral("\n") + q;
    for (QString r : references) {
        r[0] = r[0].toUpper();
        message += QStringLiteral("\n") + r;
    }
    FMessageConversion = message;
}

// ---- reading the references in data entry's numbering ---------------------------------------

const TTraductionReferences& TLDVNode::TraductionLecture(TvultarParam& Prm) const
{
    // Every title shown, every screen a transition leads to reads through
    // it: made again for each, it made a study's opening grow with the
    // square of its questions. The pairing says whether the document or the
    // questionnaire paired changed; the questionnaire's count of screen
    // changes, whether its screens may have (each respondent's shuffle makes
    // its display order again, most often as it was: then looked at, not
    // made again).
    CorrespondanceQuestions(Prm, nullptr);
    if (FTraduction && FTraductionCorrespondance == FCorrespondancesFaites) {
        if (FTraductionEcrans == Prm.RevisionEcrans())
            return *FTraduction;
        if (FTraduction->Ecrans().MemesEcrans(Prm)) {
            FTraductionEcrans = Prm.RevisionEcrans();
            return *FTraduction;
        }
    }
    FTraduction =
        std::make_shared<const TTraductionReferences>(TNumerotationEcrans::De(Prm), FCorrespondanceNumeros);
    FTraductionCorrespondance = FCorrespondancesFaites;
    FTraductionEcrans = Prm.RevisionEcrans();
    ++FTraductionsFaites;
    return *FTraduction;
}

bool TLDVNode::ReferencesCommeQuestionnaire(const TObjetDV* Porteur) const
{
    if (!FReferencesDocument)
        return true;
    if (!Porteur)
        return false;
    if (dynamic_cast<const TDVQuestionConservee*>(Porteur))
        return true;
    // The element that shows a question kept whole stands at its place.
    const int a = Porteur->AbsoluteIndex();
    const auto* gardee =
        a >= 0 && a < Count() ? dynamic_cast<const TDVQuestionConservee*>(GetObjetDV(a)) : nullptr;
    return gardee && gardee->ElementMontre() == Porteur;
}

qint32 TLDVNode::EcranDeReference(TvultarParam& Prm, qint32 Reference, const TObjetDV* Porteur) const
{
    if (Reference <= 0 || ReferencesCommeQuestionnaire(Porteur))
        return Reference;
    return TraductionLecture(Prm).VersQuestionnaire(Reference).Numero;
}

qint32 TLDVNode::SautDeReference(TvultarParam& Prm, qint32 Reference, const TObjetDV* Porteur) const
{
    if (Reference <= 0 || Reference >= SautFinQuestionnaire || ReferencesCommeQuestionnaire(Porteur))
        return Reference;
    const qint32 ecran = EcranDeReference(Prm, Reference, Porteur);
    return ecran > 0 ? ecran : SautFinQuestionnaire;
}

QString TLDVNode::FormuleDeReferences(TvultarParam& Prm, const QString& Formule, const QString& Prefixes,
                                      const TObjetDV* Porteur) const
{
    const bool condition = Prefixes == PrefixesConditionReferences;
    if (!(condition ? ConditionCiteQuestions(Formule) : FormuleCiteQuestions(Formule)) ||
        ReferencesCommeQuestionnaire(Porteur))
        return Formule;
    const TSensReferences sens = TraductionLecture(Prm).SensQuestionnaire();
    return condition ? TraduitConditionReferences(Formule, sens) : TraduitFormuleReferences(Formule, sens);
}

QString TLDVNode::TitreDeReferences(TvultarParam& Prm, const QString& Titre, const TObjetDV* Porteur) const
{
    if (!TitresDocument() || !TitreCiteQuestions(Titre) || ReferencesCommeQuestionnaire(Porteur))
        return Titre;
    return TraduitTitreReferences(Titre, TraductionLecture(Prm).SensQuestionnaire());
}

// ---- the way back ------------------------------------------------------------------------------

namespace {

// A copy of a classic question, read as its file holds it.
std::unique_ptr<TVultarQuestion> CopieQuestionVultar(TLDVNode& Document, TVultarQuestion& Q, quint8 Version)
{
    auto gardee = CreateObjetDV<TDVQuestionConservee>(&Document, QString());
    gardee->ConserveQuestion(Q, Version < 22 ? Version : quint8(0));
    return std::unique_ptr<TVultarQuestion>(gardee->GetVultarQuestion());
}

// The classic questionnaire the document goes with: the one it was made from
// in this session, else the one its classic file holds; null when there is
// none or it cannot be read.
std::unique_ptr<TvultarParam> OuvreQuestionnaireApparie(const QString& Source, const QString& FichierP)
{
    for (const QString& fichier : {Source, FichierP}) {
        if (fichier.isEmpty() || !FileExists(fichier))
            continue;
        auto prm = std::make_unique<TvultarParam>();
        prm->SetNom(fichier);
        const QString extension = ExtractFileExt(fichier);
        if (extension.size() > 1)
            prm->SetExtension(extension);
        prm->SetGereStx(true);
        prm->SetFichierStx(true);
        try {
            prm->SetEstOuvert(true);
        } catch (const std::exception&) {
            continue;
        }
        if (!prm->EstOuvert())
            continue;
        // Every question read whole: they are copied as they are.
        for (qint32 n = 1; n <= prm->NBChamps(); ++n)
            prm->GetQuestion(n);
        return prm;
    }
    return nullptr;
}

} // namespace

// One file being written: the document's number of each of its questions
// (an element's number, plus its rank among the questions it writes; -1 for
// a question kept from the questionnaire), and the element of each.
struct TLDVNode::FichierEcrit
{
    TDVQuestVultar* Fichier = nullptr;
    std::vector<qint32> Numeros;
    std::vector<TObjetDV*> Elements;
    std::vector<int> Rangs;

    void Numerote(TLDVNode& Document, bool Bloc)
    {
        Numeros.assign(size_t(Fichier->Count()), -1);
        Elements.assign(size_t(Fichier->Count()), nullptr);
        Rangs.assign(size_t(Fichier->Count()), 0);
        QHash<qint32, int> rangs;
        for (int i = 0; i < Fichier->Count(); ++i) {
            const qint32 a = Fichier->GetItem(i)->AbsoluteIndexDVS();
            TObjetDV* e = a >= 0 && a < Document.Count() ? Document.GetObjetDV(a) : nullptr;
            if (!e || e->AbsoluteIndex() != a)
                continue;
            const int rang = rangs.value(a, 0);
            rangs.insert(a, rang + 1);
            Elements[size_t(i)] = e;
            Rangs[size_t(i)] = rang;
            // A block's file opens with its key variable, its number 1.
            Numeros[size_t(i)] = Bloc && i == 0 ? 1 : e->NoVulQuestion() + rang;
        }
    }
    int Premiere(qint32 Numero) const
    {
        for (size_t i = 0; i < Numeros.size(); ++i)
            if (Numeros[i] == Numero)
                return int(i);
        return -1;
    }
    void Retire(int Position)
    {
        const std::unique_ptr<TDVQuestVultarItem> retire = Fichier->Extract(Position);
        Numeros.erase(Numeros.begin() + Position);
        Elements.erase(Elements.begin() + Position);
        Rangs.erase(Rangs.begin() + Position);
    }
    // Where a question stands in the file; -1.
    int Position(const TVultarQuestion* Q) const
    {
        for (int i = 0; i < Fichier->Count(); ++i)
            if (Fichier->GetItem(i)->TVQ() == Q)
                return i;
        return -1;
    }
    void Insere(int Position, std::unique_ptr<TVultarQuestion> Q, qint32 Numero)
    {
        auto entree = std::make_unique<TDVQuestVultarItem>();
        entree->SetTVQ(Q.release());
        Fichier->Insert(Position, std::move(entree));
        Numeros.insert(Numeros.begin() + Position, Numero);
        Elements.insert(Elements.begin() + Position, nullptr);
        Rangs.insert(Rangs.begin() + Position, 0);
    }
    TTraductionReferences Traduction() const
    {
        std::vector<const TVultarQuestion*> questions;
        QHash<const TVultarQuestion*, qint32> numeros;
        for (int i = 0; i < Fichier->Count(); ++i) {
            questions.push_back(Fichier->GetItem(i)->TVQ());
            numeros.insert(Fichier->GetItem(i)->TVQ(), Numeros[size_t(i)]);
        }
        return TTraductionReferences(TNumerotationEcrans::DUneListe(std::move(questions)),
                                     std::move(numeros));
    }
};

namespace {

// A field of the references, kept from the questionnaire's question when
// the element still holds what the conversion gave it.
template <class T> void Garde(T& Ecrite, const T& Attendue, const T& Tenue, const T& Originale)
{
    if (Attendue == Tenue)
        Ecrite = Originale;
}

// A title is held as one label: its lines joined.
QString TitreJoint(const QString& Titre)
{
    QString t = Titre;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t.trimmed();
}

// What the conversion could not carry (a question without element named)
// comes back from the questionnaire's question (`Originale`), field by
// field, where the element still holds what the conversion gave it.
void ReprendDeOrigine(TReferencesQuestion& Ecrites, const TReferencesQuestion& Tenue,
                      const TReferencesQuestion& Originale, const TSensReferences& VersDocument,
                      const TSensReferences& VersFichier)
{
    const TReferencesQuestion attendue = Originale.Traduites(VersDocument, nullptr);
    const TReferencesQuestion reprise = Originale.Traduites(VersFichier, nullptr);
    Garde(Ecrites.Saut, attendue.Saut, Tenue.Saut, reprise.Saut);
    for (size_t r = 0; r < Ecrites.SautsReponses.size() && r < attendue.SautsReponses.size(); ++r)
        Garde(Ecrites.SautsReponses[r], attendue.SautsReponses[r], Tenue.SautsReponses[r],
              reprise.SautsReponses[r]);
    Garde(Ecrites.SuiteCondition, attendue.SuiteCondition, Tenue.SuiteCondition, reprise.SuiteCondition);
    Garde(Ecrites.Condition, attendue.Condition, Tenue.Condition, reprise.Condition);
    if (attendue.AvecFormule && Ecrites.AvecFormule)
        Garde(Ecrites.Formule, attendue.Formule, Tenue.Formule, reprise.Formule);
    if (attendue.AvecSuiteEcran && Ecrites.AvecSuiteEcran)
        Garde(Ecrites.SuiteEcran, attendue.SuiteEcran, Tenue.SuiteEcran, reprise.SuiteEcran);
    // A title is compared as the label it became; taken back only where it
    // quoted a question without element.
    if (attendue.AvecTitre && Ecrites.AvecTitre && TitreJoint(attendue.Titre) == TitreJoint(Tenue.Titre) &&
        TitreJoint(Ecrites.Titre) != TitreJoint(reprise.Titre))
        Ecrites.Titre = reprise.Titre;
    if (attendue.AvecInformation && Ecrites.AvecInformation && attendue.Information == Tenue.Information &&
        Ecrites.Information != reprise.Information)
        Ecrites.Information = reprise.Information;
}

} // namespace

namespace {

// What a file is on the disk, as far as a reading of it kept in memory may
// stand for it. A file written within the last ticks of the file system's
// clock may be written again without its date changing: such a reading is
// not kept.
struct EtatFichierLu
{
    bool Existe = false;
    qint64 Taille = 0;
    qint64 Modification = 0; // nanoseconds
    quint64 Inode = 0;
    bool Sur = true;
    bool operator==(const EtatFichierLu& a) const
    {
        return Existe == a.Existe && Taille == a.Taille && Modification == a.Modification && Inode == a.Inode;
    }
};

EtatFichierLu EtatFichier(const QString& Fichier)
{
    EtatFichierLu e;
    const QString chemin = Fichier.isEmpty() ? QString() : ResolveExistingPath(Fichier);
    struct stat etat
    {
    };
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return e;
    e.Existe = true;
    e.Taille = qint64(etat.st_size);
    e.Modification = qint64(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    e.Inode = quint64(etat.st_ino);
    timespec maintenant{};
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    e.Sur = qint64(maintenant.tv_sec) * 1000000000 + maintenant.tv_nsec - e.Modification > 50 * 1000000LL;
    return e;
}

} // namespace

struct TLDVNode::TraductionApparie
{
    QString Source, FichierP;
    EtatFichierLu EtatSource, EtatP;
    MarqueElements Marque;
    // Kept for the next reader: the files were not just written.
    bool Gardee = false;
    // Null when neither file reads; the translation reads its questions.
    std::unique_ptr<TvultarParam> Paire;
    std::optional<TTraductionReferences> Traduction;
};

const TTraductionReferences* TLDVNode::TraductionDocument() const
{
    // Asked for every jump a paper form prints: the questionnaire is read
    // and paired once, not at each.
    const QString source = FFichierVultarSource;
    const QString fichierP = FichierPApparie();
    const EtatFichierLu etatSource = EtatFichier(source);
    const EtatFichierLu etatP = EtatFichier(fichierP);
    const MarqueElements marque = Marque();
    if (const TraductionApparie* t = FTraductionApparie.get();
        t && t->Gardee && t->Source == source && t->FichierP == fichierP && t->EtatSource == etatSource &&
        t->EtatP == etatP && t->Marque == marque)
        return t->Traduction ? &*t->Traduction : nullptr;
    auto t = std::make_shared<TraductionApparie>();
    t->Source = source;
    t->FichierP = fichierP;
    t->EtatSource = etatSource;
    t->EtatP = etatP;
    t->Marque = marque;
    t->Paire = OuvreQuestionnaireApparie(source, fichierP);
    if (t->Paire) {
        struct OublieCorrespondance
        {
            const TLDVNode& document;
            ~OublieCorrespondance() { document.FCorrespondanceParam = nullptr; }
        } oublie{*this};
        CorrespondanceQuestions(*t->Paire, nullptr);
        t->Traduction.emplace(TNumerotationEcrans::De(*t->Paire), FCorrespondanceNumeros);
        ++FTraductionsFaites;
    }
    t->Gardee = etatSource.Sur && etatP.Sur;
    FTraductionApparie = std::move(t);
    return FTraductionApparie->Traduction ? &*FTraductionApparie->Traduction : nullptr;
}

qint32 TLDVNode::SautDuDocument(qint32 Reference, const TObjetDV* Porteur) const
{
    if (Reference <= 0 || Reference >= SautFinQuestionnaire || !ReferencesCommeQuestionnaire(Porteur))
        return Reference;
    const TTraductionReferences* traduction = TraductionDocument();
    return traduction ? TraduitSautReference(Reference, traduction->SensAutre()) : Reference;
}

QString TLDVNode::FichierPApparie() const
{
    return FFichierPPropre.isEmpty() ? GetFichierP() : FFichierPPropre;
}

TLDVNode::NumerosParIdentite TLDVNode::NumerotationRotationsQuotas()
{
    NumerosParIdentite differents;
    // The numbers they name: a block turns every question between its ends.
    std::set<qint32> nommes;
    for (int g = 0; g < FListeRotation.Count(); ++g)
        for (int k = 0; k < FListeRotation.Items(g)->Count(); ++k) {
            const TRotation* bloc = FListeRotation.Items(g)->Items(k);
            for (qint32 n = bloc->Question_Debut;
                 n > 0 && n <= bloc->Question_Fin && n < SautFinQuestionnaire; ++n)
                nommes.insert(n);
        }
    for (int g = 0; g < FListeQuota.Count(); ++g) {
        TGroupeQuota* groupe = FListeQuota.Items(g);
        for (int k = 0; k < groupe->LesQuestions().Count(); ++k)
            nommes.insert(groupe->LesQuestions().GetEntier(k));
        for (int c = 0; c < groupe->LesCombinaisons().Count(); ++c)
            for (int k = 0; k < groupe->LesCombinaisons().Items(c)->Count(); ++k)
                nommes.insert(groupe->LesCombinaisons().Items(c)->Items(k)->Question);
    }
    nommes.erase(nommes.begin(), nommes.upper_bound(0));
    if (nommes.empty() || !QuestionnaireTenu())
        return differents;
    const std::unique_ptr<TvultarParam> paire =
        OuvreQuestionnaireApparie(FFichierVultarSource, FichierPApparie());
    if (!paire)
        return differents;
    struct OublieCorrespondance
    {
        const TLDVNode& document;
        ~OublieCorrespondance() { document.FCorrespondanceParam = nullptr; }
    } oublie{*this};
    CorrespondanceQuestions(*paire, nullptr);
    // A continuation is its text's; a question no element shows is no
    // question of the document. Only what the document's own numbering
    // would read as another question is kept.
    const NumerosParIdentite document = NumerosDuBloc(nullptr);
    for (const qint32 n : nommes) {
        if (n > paire->NbQuestionsFichier())
            break;
        const auto tenu =
            document.Numeros.find(FCorrespondanceNumeros.value(paire->QuestionFichierLue(n - 1), -1));
        const std::pair<QString, qint32> question =
            tenu != document.Numeros.end() ? tenu->second : std::pair<QString, qint32>(QString(), 0);
        const auto propre = document.Numeros.find(n);
        if (propre == document.Numeros.end() || propre->second != question)
            differents.Numeros[n] = question;
    }
    return differents;
}

void TLDVNode::DitPerdues(const TObjetDV& Element, const TReferencesQuestion& Tenues,
                          const TReferencesQuestion& Ecrites, const QList<TReferenceLaissee>& Perdues,
                          bool References, bool Titres, const TTraductionReferences& Fichier,
                          QStringList& Textes)
{
    QString source = const_cast<TObjetDV&>(Element).Libelle();
    source.remove(QLatin1Char('\r'));
    source = source.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    const auto destination = [&](qint32 Suivant) {
        const TVultarQuestion* q = Suivant > 0 ? Fichier.Ecrans().Question(Suivant) : nullptr;
        if (Suivant <= 0)
            return QStringLiteral("à la fin du questionnaire");
        return q ? QStringLiteral("à « %1 »").arg(TitreJoint(const_cast<TVultarQuestion*>(q)->FTitre.Text()))
                 : QStringLiteral("à la question %1").arg(Suivant);
    };
    using G = TReferenceLaissee::Genre;
    for (const TReferenceLaissee& r : Perdues)
        if ((r.genre == G::Titre || r.genre == G::Information) ? Titres : References)
            Textes << TexteReferencePerdue(r, source, destination);
    if (References && Ecrites.AvecFormule)
        if (const QString refus = TexteFormuleRefusee(source, Tenues.Formule, Ecrites.Formule);
            !refus.isEmpty())
            Textes << refus;
}

// One way back to the classic file: the files written, the questionnaire the
// document goes with and how its questions pair with the elements, and what
// is told once the file is written.
struct TLDVNode::EcritureVultar
{
    EcritureVultar(TLDVNode& Document, TLDVQuestVultar& Ecrite, std::vector<std::function<void()>>* Apres)
        : Liste(Ecrite), ApresEcriture(Apres), Fichiers(size_t(Ecrite.Count()))
    {
        for (int b = 0; b < Liste.Count(); ++b) {
            Fichiers[size_t(b)].Fichier = Liste.GetItem(b);
            Fichiers[size_t(b)].Numerote(Document, b > 0);
        }
    }

    TLDVQuestVultar& Liste;
    std::vector<std::function<void()>>* ApresEcriture = nullptr;
    std::vector<FichierEcrit> Fichiers;
    std::unique_ptr<TvultarParam> Paire;
    QHash<const TVultarQuestion*, qint32> NumerosPaire;
    QHash<qint32, const TVultarQuestion*> QuestionsParNo;
    std::optional<TNumerotationEcrans> EcransPaire;
    QHash<const TVultarQuestion*, const TVultarQuestion*> Copies; // a question of the pair -> its copy
    // The calls written without the index question a block writes before
    // its call, each with the questionnaire's own call.
    std::vector<std::pair<TvultarSsQuest*, const TvultarSsQuest*>> AppelsSansIndex;
    // Where each question of the questionnaire stands in the file written
    // (-1 when it left): data entry names the side files of a question, the
    // question a text's list depends on and the question a
    // sub-questionnaire's records are tied by by that place.
    std::vector<int> Places;
    // What is written naming nothing where it named a question of the
    // questionnaire, held in its numbering (rotations, quotas, the
    // references of an older document): an edit since the file was last
    // written took that question out, and the save tells it once written.
    QStringList Laissees;

    FichierEcrit& Principal() { return Fichiers.front(); }
    qint32 Place(qint32 n) const
    {
        return n >= 1 && n <= qint32(Places.size()) ? Places[size_t(n - 1)] + 1 : 0;
    }
    // The questionnaire's questions as the file written numbers them: a
    // question kept from it by its copy's screen, one an element shows by
    // the screen of that element's question.
    TTraductionReferences VersFichierDe(const TTraductionReferences& Ecrite) const
    {
        QHash<const TVultarQuestion*, qint32> ecrans;
        for (auto it = NumerosPaire.cbegin(); it != NumerosPaire.cend(); ++it) {
            const TVultarQuestion* c = Copies.value(it.key(), nullptr);
            const qint32 ecran = c                ? Ecrite.Ecrans().Ecran(c)
                                 : it.value() > 0 ? Ecrite.VersQuestionnaire(it.value()).Numero
                                                  : 0;
            ecrans.insert(it.key(), ecran > 0 ? ecran : -1);
        }
        return TTraductionReferences(*EcransPaire, std::move(ecrans));
    }
};

void TLDVNode::QuestionsEtReferencesVersVultar(TLDVQuestVultar& Liste, QHash<qint32, qint32>* Ecrans,
                                               bool* SansQuestionnaire,
                                               std::vector<std::function<void()>>* ApresEcriture)
{
    if (Liste.Count() == 0)
        return;
    EcritureVultar E(*this, Liste, ApresEcriture);

    // What the questionnaire the document goes with holds and the document
    // has no element for goes back in its place.
    // A document made from a study that held data keeps whole, as
    // elements, what it cannot carry: a question it does not pair is one it
    // renamed, not one it left out.
    bool conserve = false;
    for (int i = 0; i < Count() - 1 && !conserve; ++i)
        conserve = dynamic_cast<const TDVQuestionConservee*>(GetObjetDV(i)) != nullptr;
    E.Paire = conserve ? nullptr : OuvreQuestionnaireApparie(FFichierVultarSource, FichierPApparie());
    if (SansQuestionnaire)
        *SansQuestionnaire = !conserve && !E.Paire && FReferencesDocument;
    struct OublieCorrespondance
    {
        const TLDVNode& document;
        ~OublieCorrespondance() { document.FCorrespondanceParam = nullptr; }
    } oublie{*this};
    if (E.Paire)
        QuestionsApparieesVersVultar(E);
    struct DitApresEcriture
    {
        TLDVNode& document;
        QStringList& laissees;
        std::vector<std::function<void()>>* apres;
        ~DitApresEcriture()
        {
            if (apres && !laissees.isEmpty())
                apres->push_back([d = &document, textes = laissees] { d->FReferencesLaissees << textes; });
        }
    } dit{*this, E.Laissees, ApresEcriture};
    // Rotations and quotas name questions as the questionnaire's file
    // numbers them, continuations counted (the document reads them from it
    // at every opening, data entry rotates the questions of its file), or,
    // with no questionnaire, as the document does: in the file written, as
    // that file does.
    if (E.Paire || FReferencesDocument)
        RotationsQuotasVersVultar(E);
    ReglagesVersVultar(E);
    if (E.Paire && ApresEcriture)
        FichiersAnnexesVersVultar(E);
    if (Ecrans) {
        const TTraductionReferences ecrite = E.Principal().Traduction();
        for (const qint32 numero : std::as_const(E.Principal().Numeros))
            if (numero > 0 && !Ecrans->contains(numero))
                if (const qint32 ecran = ecrite.VersQuestionnaire(numero).Numero; ecran > 0)
                    Ecrans->insert(numero, ecran);
    }
    // An older document holds them as the questionnaire counted them: with
    // no questionnaire to read them by, they are written as they stand.
    if (!FReferencesDocument && !E.Paire)
        return;
    for (size_t b = 0; b < E.Fichiers.size(); ++b)
        ReferencesVersVultar(E, b);
}

void TLDVNode::QuestionsApparieesVersVultar(EcritureVultar& E)
{
    const TvultarParam& paire = *E.Paire;
    FichierEcrit& principal = E.Principal();
    CorrespondanceQuestions(*E.Paire, nullptr);
    E.NumerosPaire = FCorrespondanceNumeros;
    // What the questionnaire holds that no element shows, kept with the
    // document for a save that will not find it.
    if (FReferencesDocument) {
        FQuestionsSansElement.clear();
        for (qint32 k = 0; k < paire.NbQuestionsFichier(); ++k)
            if (const TVultarQuestion* q = paire.QuestionFichierLue(k); E.NumerosPaire.value(q, -1) <= 0)
                FQuestionsSansElement << TitreJoint(const_cast<TVultarQuestion*>(q)->FTitre.Text());
        FSansElementConnu = true;
    }
    E.QuestionsParNo = FCorrespondanceQuestionsParNo;
    E.EcransPaire = TNumerotationEcrans::De(paire);
    AppelsSansIndexVersVultar(E);
    CopiesQuestionnaireVersVultar(E);
    // A question kept from the questionnaire names questions as the
    // questionnaire numbers them: in the file, as the file does.
    if (!E.Copies.isEmpty()) {
        const TTraductionReferences versFichier = E.VersFichierDe(principal.Traduction());
        for (const TVultarQuestion* c : std::as_const(E.Copies)) {
            auto* copie = const_cast<TVultarQuestion*>(c);
            TReferencesQuestion::DeQuestion(*copie)
                .Traduites(versFichier.SensAutre(), nullptr)
                .DansQuestion(*copie);
        }
    }
    E.Places.assign(size_t(paire.NbQuestionsFichier()), -1);
    for (qint32 k = 0; k < paire.NbQuestionsFichier(); ++k) {
        const TVultarQuestion* q = paire.QuestionFichierLue(k);
        if (const TVultarQuestion* c = E.Copies.value(q, nullptr))
            E.Places[size_t(k)] = principal.Position(c);
        else if (const qint32 n = E.NumerosPaire.value(q, -1); n > 0)
            E.Places[size_t(k)] = principal.Premiere(n);
    }
}

void TLDVNode::AppelsSansIndexVersVultar(EcritureVultar& E)
{
    const TvultarParam& paire = *E.Paire;
    FichierEcrit& principal = E.Principal();
    // The call then answers the block's number.
    for (int i = 0; i + 1 < principal.Fichier->Count(); ++i) {
        TObjetDV* bloc = principal.Elements[size_t(i)];
        auto* appel = dynamic_cast<TvultarSsQuest*>(principal.Fichier->GetItem(i + 1)->TVQ());
        if (!bloc || !appel || principal.Rangs[size_t(i)] != 0 || principal.Elements[size_t(i) + 1] != bloc)
            continue;
        const auto* appelTenu =
            dynamic_cast<const TvultarSsQuest*>(E.QuestionsParNo.value(bloc->NoVulQuestion(), nullptr));
        if (!appelTenu)
            continue;
        qint32 k = 0;
        while (k < paire.NbQuestionsFichier() && paire.QuestionFichierLue(k) != appelTenu)
            ++k;
        const TVultarQuestion* index = principal.Fichier->GetItem(i)->TVQ();
        const TVultarQuestion* avant = k > 0 ? paire.QuestionFichierLue(k - 1) : nullptr;
        if (!index || (avant && TitreJoint(const_cast<TVultarQuestion*>(avant)->FTitre.Text()) ==
                                    TitreJoint(const_cast<TVultarQuestion*>(index)->FTitre.Text())))
            continue;
        principal.Retire(i);
        principal.Numeros[size_t(i)] = bloc->NoVulQuestion();
        principal.Rangs[size_t(i)] = 0;
        E.AppelsSansIndex.emplace_back(appel, appelTenu);
    }
}

void TLDVNode::CopiesQuestionnaireVersVultar(EcritureVultar& E)
{
    const TvultarParam& paire = *E.Paire;
    FichierEcrit& principal = E.Principal();
    const quint8 version = paire.Version();
    QSet<qint32> numerosUniques;
    for (int i = 0; i < principal.Fichier->Count(); ++i)
        if (const TVultarQuestion* q = principal.Fichier->GetItem(i)->TVQ())
            numerosUniques.insert(q->NumeroUnique);
    // A copy goes in at `Position` as the question numbered `Numero`.
    const auto insere = [&](TVultarQuestion* q, int Position, qint32 Numero) {
        std::unique_ptr<TVultarQuestion> c = CopieQuestionVultar(*this, *q, version);
        if (!c)
            return false;
        // A number an element has taken is the element's: the file gives
        // the copy a new one.
        if (c->NumeroUnique <= 0 || numerosUniques.contains(c->NumeroUnique))
            c->NumeroUnique = -1;
        numerosUniques.insert(c->NumeroUnique);
        E.Copies.insert(q, c.get());
        principal.Insere(Position, std::move(c), Numero);
        return true;
    };
    const qint32 nombre = paire.NbQuestionsFichier();
    for (qint32 k = 0; k < nombre; ++k) {
        auto* q = const_cast<TVultarQuestion*>(paire.QuestionFichierLue(k));
        const qint32 numero = E.NumerosPaire.value(q, -1);
        // A text widened by its "{LINK}" continuations gives them their
        // cells back.
        if (numero > 0 && !EstSuiteLienReference(q)) {
            std::vector<TVultarQuestion*> suites;
            for (qint32 s = k + 1; s < nombre; ++s) {
                auto* suite = const_cast<TVultarQuestion*>(paire.QuestionFichierLue(s));
                if (!EstSuiteLienReference(suite) || E.NumerosPaire.value(suite, -1) != numero)
                    break;
                suites.push_back(suite);
            }
            const int i = principal.Premiere(numero);
            auto* texte =
                i >= 0 ? dynamic_cast<TvultarTexte*>(principal.Fichier->GetItem(i)->TVQ()) : nullptr;
            qint32 largeurs = 0;
            for (const TVultarQuestion* suite : suites)
                largeurs += static_cast<const TvultarTexte*>(suite)->Champ;
            if (!suites.empty() && texte && texte->Champ - largeurs >= 1) {
                texte->Champ -= largeurs;
                int position = i + 1;
                for (TVultarQuestion* suite : suites)
                    if (insere(suite, position, numero))
                        ++position;
            }
            continue;
        }
        if (numero > 0 || ElementVultarPossible(q))
            continue;
        // Before the first question after it that the file holds.
        int position = principal.Fichier->Count();
        for (qint32 s = k + 1; s < nombre && position == principal.Fichier->Count(); ++s)
            if (const qint32 n = E.NumerosPaire.value(paire.QuestionFichierLue(s), -1); n > 0)
                if (const int i = principal.Premiere(n); i >= 0)
                    position = i;
        insere(q, position, -1);
    }
}

void TLDVNode::RotationsQuotasVersVultar(EcritureVultar& E)
{
    const TSensReferences sens = [&](qint32 n) {
        TCibleReference cible;
        if (!E.Paire) {
            cible.Numero = E.Principal().Premiere(n) + 1;
            return cible;
        }
        if (n < 1 || n > qint32(E.Places.size()))
            return cible;
        cible.Numero = E.Place(n);
        if (cible.Numero <= 0)
            cible.SansNumero = E.Paire->QuestionFichierLue(n - 1);
        return cible;
    };
    const auto titre = [](const TVultarQuestion* q) {
        return TitreJoint(const_cast<TVultarQuestion*>(q)->FTitre.Text());
    };
    // A question a block turned that left is told; a group's own bounds
    // are the sum of its blocks'.
    const auto bloc = [&](TStxGroupe& g, const TStxGroupe* rotation) {
        if (g.Qd <= 0)
            return;
        for (qint32 n = g.Qd; rotation && n <= g.Qf && n <= qint32(E.Places.size()); ++n)
            if (const TCibleReference cible = sens(n); cible.SansNumero)
                E.Laissees << QStringLiteral("Le bloc « %1 » de la rotation « %2 » tournait « %3 » : "
                                             "il ne la tourne plus.")
                                  .arg(g.Nom, rotation->Nom, titre(cible.SansNumero));
        TraduitBlocReferences(g.Qd, g.Qf, sens);
    };
    for (int i = 0; i < E.Liste.LesRotations().Count(); ++i) {
        TStxGroupe* groupe = E.Liste.LesRotations().Items(i);
        bloc(*groupe, nullptr);
        if (groupe->Liste)
            for (int k = 0; k < groupe->Liste->Count(); ++k)
                bloc(*groupe->Liste->Items(k), groupe);
    }
    // A question that left names nothing; a number that named none
    // stays.
    const auto question = [&](const TStxQuota& Quota, qint32 n) {
        if (n <= 0)
            return n;
        const TCibleReference cible = sens(n);
        if (cible.SansNumero)
            E.Laissees << QStringLiteral("Le quota « %1 » comptait « %2 » : il ne la compte plus.")
                              .arg(Quota.NomQuota, titre(cible.SansNumero));
        return cible.Numero > 0 || cible.SansNumero ? cible.Numero : n;
    };
    for (int i = 0; i < E.Liste.LesQuotasDynVul().Count(); ++i) {
        TStxQuota* quota = E.Liste.LesQuotasDynVul().Items(i);
        for (int k = 0; k < quota->Question.Count(); ++k)
            quota->Question.SetEntier(k, question(*quota, quota->Question.GetEntier(k)));
        for (int c = 0; c < quota->Combinaison.Count(); ++c) {
            TList2Int* paires = quota->Combinaison.Items(c);
            for (int k = 0; k < paires->Count(); ++k)
                if (paires->GetEntier1(k) > 0)
                    paires->SetEntier1(k, question(*quota, paires->GetEntier1(k)));
        }
    }
}

void TLDVNode::ReglagesVersVultar(EcritureVultar& E)
{
    for (const auto& [appel, appelTenu] : E.AppelsSansIndex)
        if (TStxSSQuest* reglages = appel->VoirSsQuest())
            reglages->QuestionIndex = E.Place(QuestionCleSsQuest(*appelTenu));
    FichierEcrit& principal = E.Principal();
    for (int i = 0; E.Paire && i < principal.Fichier->Count(); ++i) {
        auto* texte = dynamic_cast<TvultarTexte*>(principal.Fichier->GetItem(i)->TVQ());
        TObjetDV* e = principal.Elements[size_t(i)];
        TStxQTexte* reglages = texte ? texte->VoirQTexte() : nullptr;
        auto* selon = dynamic_cast<IListeSelonQuestionVultar*>(e);
        if (!reglages || !selon || !reglages->SelonQuest)
            continue;
        const qint32 tiret = qint32(reglages->VarP.indexOf(QLatin1String("- ")));
        bool lu = false;
        const qint32 n = tiret > 0 ? reglages->VarP.left(tiret).trimmed().toInt(&lu) : 0;
        if (!lu || n <= 0)
            continue;
        reglages->VarP = QString::number(E.Place(n)) + reglages->VarP.mid(tiret - 1);
        // Once written, the element holds it as the file numbers it.
        if (E.ApresEcriture)
            E.ApresEcriture->push_back([selon, varP = reglages->VarP] { selon->SetVarPVultar(varP); });
    }
}

void TLDVNode::FichiersAnnexesVersVultar(EcritureVultar& E)
{
    const QString base = ChangeFileExt(E.Paire->GetNomFichier(), QString());
    const QString baseEcrite = ChangeFileExt(E.Liste.Fichier(), QString());
    const bool copie =
        ResolvePathForWrite(base).compare(ResolvePathForWrite(baseEcrite), Qt::CaseInsensitive) != 0;
    std::vector<TDeplacementFichiersQuestion> deplacements;
    for (qint32 k = 0; k < qint32(E.Places.size()); ++k) {
        const qint32 nouveau = E.Places[size_t(k)] + 1;
        if (copie ? nouveau > 0 : nouveau != k + 1)
            deplacements.push_back({base, k + 1, nouveau, copie ? baseEcrite : QString()});
    }
    if (!deplacements.empty())
        E.ApresEcriture->push_back([deplacements, copie] {
            if (!copie) {
                DeplaceFichiersAnnexesEtDit(deplacements);
                return;
            }
            // The study is written: lists that did not follow it are
            // said, for the operator to copy them by hand.
            const QStringList nonCopiees = DeplaceFichiersAnnexes(deplacements, copie);
            if (!nonCopiees.isEmpty())
                ShowMessageBox(QStringLiteral("Le questionnaire est enregistré, mais ces listes de réponses "
                                              "n'ont pas été copiées avec lui :\n%1")
                                   .arg(nonCopiees.join(QLatin1Char('\n'))),
                               QStringLiteral("Attention"), MB_OK | MB_ICONWARNING);
        });
}

void TLDVNode::ReferencesVersVultar(EcritureVultar& E, size_t Bloc)
{
    // Every reference an element holds, read in the document's numbering,
    // goes to the file in the file's; one held as the questionnaire counts
    // them goes there by the question it names in the questionnaire, and is
    // held, once the file is written, as the file numbers it.
    FichierEcrit& f = E.Fichiers[Bloc];
    const TTraductionReferences ecrite = f.Traduction();
    std::optional<TTraductionReferences> versDocument, versFichier;
    if (Bloc == 0 && E.Paire) {
        versDocument.emplace(*E.EcransPaire, E.NumerosPaire);
        versFichier.emplace(E.VersFichierDe(ecrite));
    }
    for (int i = 0; i < f.Fichier->Count(); ++i) {
        TVultarQuestion* q = f.Fichier->GetItem(i)->TVQ();
        const TObjetDV* e = f.Elements[size_t(i)];
        // A question kept whole names the questions as its file did.
        if (!q || !e || dynamic_cast<const TDVQuestionConservee*>(e))
            continue;
        const TReferencesQuestion tenue = TReferencesQuestion::DeQuestion(*q);
        TReferencesQuestion ecrites = tenue.Traduites(ecrite.SensQuestionnaire(), nullptr);
        const bool referencesQuestionnaire = ReferencesCommeQuestionnaire(e);
        const bool titresQuestionnaire = referencesQuestionnaire || !TitresDocument();
        if (referencesQuestionnaire || titresQuestionnaire) {
            QList<TReferenceLaissee> perdues;
            const TReferencesQuestion parQuestion =
                versFichier ? tenue.Traduites(versFichier->SensAutre(), &perdues) : tenue;
            DitPerdues(*e, tenue, parQuestion, perdues, referencesQuestionnaire, titresQuestionnaire, ecrite,
                       E.Laissees);
            const TReferencesQuestion titres = ecrites;
            if (referencesQuestionnaire)
                ecrites = parQuestion;
            ecrites.Titre = titresQuestionnaire ? parQuestion.Titre : titres.Titre;
            ecrites.Information = titresQuestionnaire ? parQuestion.Information : titres.Information;
            if (versFichier && E.ApresEcriture) {
                const TReferencesQuestion ancienne = TReferencesQuestion::DElement(*e);
                TReferencesQuestion tenir = ancienne.Traduites(versFichier->SensAutre(), nullptr);
                if (!referencesQuestionnaire) {
                    const TReferencesQuestion titresTenus = tenir;
                    tenir = ancienne;
                    tenir.Titre = titresTenus.Titre;
                    tenir.Information = titresTenus.Information;
                }
                if (!(tenir == ancienne))
                    E.ApresEcriture->push_back(
                        [element = const_cast<TObjetDV*>(e), tenir] { tenir.DansElement(*element); });
            }
        }
        // What the conversion could not carry (a question without
        // element named) comes back from the questionnaire's question
        // the element shows, as long as the element holds it unchanged.
        const TVultarQuestion* origine = versDocument && f.Rangs[size_t(i)] == 0 && !referencesQuestionnaire
                                             ? E.QuestionsParNo.value(f.Numeros[size_t(i)], nullptr)
                                             : nullptr;
        if (origine)
            ReprendDeOrigine(ecrites, tenue, TReferencesQuestion::DeQuestion(*origine),
                             versDocument->SensAutre(), versFichier->SensAutre());
        ecrites.DansQuestion(*q);
    }
}
