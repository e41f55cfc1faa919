// The crash-state test's program for a household's change of number: two
// data files tied by it.
//
//   saisie_mouvement_enfant prepare|sauve|deux|repare|etude|prepare-attente|reecrit <folder>
//   saisie_mouvement_enfant lit <folder of state folders> foyers|membres
//
// prepare makes the study: households 7 and 9 (FOYERS: Q1 the number, Q2
// the members, then 20 texts of 250 characters, so that a record crosses
// 4 KiB pieces), members Jean (7), Martin (9) and Léa (7) (MEMBRES: Q1 the
// key cell, Q2 the first name, Q3 to Q5 texts of 250 characters: records
// crossing 512-byte pieces).
// sauve corrects household 7 to 8 as the main window's correction does,
// and acknowledges "fait" to the recorder once the store returned. deux
// is two stations moving two households of the members' file: station B
// renumbers household 9 to 10; its members moved, station A renumbers
// household 7 to 8 from start to end ("fait"), then B's household reaches
// its file ("deux"). repare
// opens the folder for entry, households first. etude makes a small study
// of the same households and members (Q3 of a household a 20-character
// remark, a member's texts 20 characters) for trying the program by hand.
// prepare-attente makes the same study and two more members, Paul and Zoé,
// that an entry stored under 12 for a household not stored yet. reecrit
// is that entry: the household's number typed again as 14, its members
// follow it ("fait"), then the household is given up and they are
// detached ("detache"). prepare-attente-enfants and reecrit-enfants: the
// same, the members having pets keyed by their key cell (ANIMAUX): Jean's
// Médor under 7, Paul's Rex and Zoé's Félix under 12, which follow the
// household with its members.
// lit opens each state for
// entry, the households' file first or the members' (the opening that must
// finish or undo a move a cut left), then prints one line per state:
//   <state>\t<household numbers>|<members' keys>[|<pets' keys>]
// the households read by the program, the members decoded from the bytes
// of their file by its layout (255 bytes of header, then 1037-byte records:
// the key cell's status, name length, 15 bytes of name and the number as a
// little-endian int32, then the first name's cell), and "+mvt" when an
// intent record is left.
#include "entry/options/lignesssquestionnaire.h"
#include "entry/options/membresindividu.h"
#include "entry/options/tindividucorrige.h"
#include "platform/exception.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

const QString kExtMvt = QStringLiteral("S01");
constexpr qint32 kTextes = 250;
constexpr qint64 kTailleMembre = 33 + 4 * (1 + kTextes);

void AjouteTextes(TvultarParam& p, int n, qint32 largeur = kTextes)
{
    for (int i = 0; i < n; ++i) {
        auto t = New<TvultarTexte>();
        t->FTitre.Add(i == 0 ? QStringLiteral("Texte") : QStringLiteral("Texte %1").arg(i + 1));
        t->NbrRep = 1;
        t->Champ = largeur;
        p.AjouteVraiChamps(std::move(t));
    }
}

void AcquitteMvt(const char* quoi)
{
    const QByteArray journal = qgetenv("SAISIE_ENR_JOURNAL");
    if (journal.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(journal));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(QByteArray("ack\t") + quoi + "\t\t0\t0\n");
}

// `enfants`: the members have pets (ANIMAUX: Q1 the key cell, Q2 the name,
// Q3 a text of 250 characters), whose key is the members' key cell (no
// settings item): a pet carries its household's number.
void Prepare(const QDir& d, bool petite = false, bool enfants = false)
{
    const int textesMembre = petite ? 1 : 4;
    const int textesFoyer = petite ? 1 : 20;
    const qint32 largeur = petite ? 20 : kTextes;
    const QString membres = d.filePath(QStringLiteral("MEMBRES"));
    const QString foyers = d.filePath(QStringLiteral("FOYERS"));
    if (enfants) {
        TvultarParam p;
        p.SetNom(d.filePath(QStringLiteral("ANIMAUX")));
        p.AjouteVraiChamps(New<TvultarVarClef>());
        AjouteTextes(p, 2, largeur);
        p.sauvegarde(21);
    }
    {
        TvultarParam p;
        p.SetNom(membres);
        p.AjouteVraiChamps(New<TvultarVarClef>());
        p.GetQuestion(1)->FTitre.Add(QStringLiteral("Clé"));
        AjouteTextes(p, textesMembre, largeur);
        if (enfants) {
            auto ssq = New<TvultarSsQuest>();
            ssq->SetNom(d.filePath(QStringLiteral("ANIMAUX.P")));
            ssq->FTitre.Add(QStringLiteral("Animaux du membre"));
            ssq->SetRepetition(9);
            p.AjouteVraiChamps(std::move(ssq));
        }
        p.sauvegarde(21);
    }
    {
        TvultarParam p;
        p.SetNom(foyers);
        auto n = New<TvultarQuanti>();
        n->FTitre.Add(QStringLiteral("Numéro du foyer"));
        n->max = 999;
        n->NbrCar = 3;
        n->MajFormat();
        p.AjouteVraiChamps(std::move(n));
        auto ssq = New<TvultarSsQuest>();
        ssq->SetNom(membres + QStringLiteral(".P"));
        ssq->FTitre.Add(QStringLiteral("Membres du foyer"));
        ssq->SetRepetition(9);
        p.AjouteVraiChamps(std::move(ssq));
        AjouteTextes(p, textesFoyer, largeur);
        p.sauvegarde(21);
    }
    for (qint32 cle : {7, 9}) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExtMvt);
        s.SetReadOnly(false);
        p.GetQuestion(1)->SetString(QString::number(cle));
        for (qint32 q = 3; q <= 2 + textesFoyer; ++q)
            p.GetQuestion(q)->SetString(petite ? QStringLiteral("Rue %1").arg(cle)
                                               : QString(240, QLatin1Char(char('a' + (cle + q) % 26))));
        s.AjouterIndividuCourant();
    }
    const struct
    {
        qint32 cle;
        const char* prenom;
    } membresFoyers[] = {{7, "Jean"}, {9, "Martin"}, {7, "Lea"}};
    for (const auto& m : membresFoyers) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExtMvt);
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = QStringLiteral("FOYERS.S01");
        clef->rep.Individu = m.cle;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QString::fromLatin1(m.prenom));
        for (qint32 q = 3; q <= 1 + textesMembre; ++q)
            p.GetQuestion(q)->SetString(QString(240, QLatin1Char('x')));
        s.AjouterIndividuCourant();
    }
}

int Sauve(const QDir& d)
{
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(d.filePath(QStringLiteral("FOYERS")));
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(kExtMvt);
    s.SetOuvert(true);
    s.SetIndividu(1);
    TIndividuCorrige c;
    c.Commence(p, 1);
    s.SetOuvert(false);
    p.GetQuestion(1)->SetString(QStringLiteral("8"));
    s.SetReadOnly(false);
    s.SetOuvert(true);
    try {
        c.Stocke(p, s, [](const QString&, quint16) { return 6; });
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 3;
    }
    s.SetOuvert(false);
    AcquitteMvt("fait");
    return 0;
}

int Deux(const QDir& d)
{
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(d.filePath(QStringLiteral("FOYERS")));
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(kExtMvt);
    s.SetOuvert(true);
    s.SetIndividu(2);
    s.SetOuvert(false);
    p.GetQuestion(1)->SetString(QStringLiteral("10"));
    try {
        TMembresIndividu().StockeSuivi(p, s, 2, [&](const TMembresIndividu::TSuit& suit) {
            suit({});
            if (Sauve(d) != 0)
                throw Exception(QStringLiteral("la station A n'a pas enregistré"));
            s.SetReadOnly(false);
            if (!s.ModifierIndividu(2))
                throw Exception(QStringLiteral("la station B n'a pas enregistré"));
        });
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 3;
    }
    AcquitteMvt("deux");
    return 0;
}

// A pet tied to the members' file by `cle`.
void Animal(const QDir& d, qint32 cle, const char* nom)
{
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(d.filePath(QStringLiteral("ANIMAUX")));
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(kExtMvt);
    s.SetReadOnly(false);
    auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
    clef->rep.Nom = QStringLiteral("MEMBRES.S01");
    clef->rep.Individu = cle;
    clef->SetTypeRep(1);
    p.GetQuestion(2)->SetString(QString::fromLatin1(nom));
    p.GetQuestion(3)->SetString(QString(240, QLatin1Char('z')));
    s.AjouterIndividuCourant();
}

void PrepareAttente(const QDir& d, bool enfants = false)
{
    Prepare(d, false, enfants);
    for (const char* prenom : {"Paul", "Zoe"}) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(d.filePath(QStringLiteral("MEMBRES")));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExtMvt);
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = QStringLiteral("FOYERS.S01");
        clef->rep.Individu = 12;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QString::fromLatin1(prenom));
        for (qint32 q = 3; q <= 5; ++q)
            p.GetQuestion(q)->SetString(QString(240, QLatin1Char('y')));
        s.AjouterIndividuCourant();
    }
    if (enfants) {
        // Jean's pet (household 7), then Paul's and Zoé's, entered with them.
        Animal(d, 7, "Medor");
        Animal(d, 12, "Rex");
        Animal(d, 12, "Felix");
    }
}

int Reecrit(const QDir& d, bool enfants)
{
    TLignesSsQuestionnaire lignes;
    TLignesSsQuestionnaire::TGroupe g;
    g.Questionnaire = d.filePath(QStringLiteral("MEMBRES"));
    g.Extension = kExtMvt;
    g.NomCourt = QStringLiteral("FOYERS.S01");
    g.Enveloppe = d.filePath(QStringLiteral("FOYERS"));
    TLignesSsQuestionnaire::TGroupe a;
    a.Questionnaire = d.filePath(QStringLiteral("ANIMAUX"));
    a.Extension = kExtMvt;
    a.NomCourt = QStringLiteral("MEMBRES.S01");
    a.Enveloppe = d.filePath(QStringLiteral("MEMBRES"));
    a.Niveau = 1;
    // As the window notes them: each member's pet, then the member once
    // stored, whose level is then done with.
    for (const qint32 place : {4, 5}) {
        if (enfants)
            lignes.Note(a, place - 2, 12, true);
        lignes.Note(g, place, 12, true);
        lignes.Oublie(1, true);
    }
    try {
        lignes.Suit(0, [](qint32) { return 14; });
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 3;
    }
    AcquitteMvt("fait");
    const QStringList dits = lignes.Detache();
    if (dits.size() != (enfants ? 2 : 1) || !dits.front().startsWith(QStringLiteral("2 enregistrement(s)")) ||
        !dits.back().startsWith(QStringLiteral("2 enregistrement(s)"))) {
        std::fprintf(stderr, "%s\n", qPrintable(dits.join(QLatin1Char('\n'))));
        return 3;
    }
    AcquitteMvt("detache");
    return 0;
}

QString Lit(const QDir& d, bool foyersDAbord)
{
    QStringList messages;
    const auto ouvre = [&](const QString& nom) -> QString {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(d.filePath(nom));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExtMvt);
        s.SetOnError([&](TvultarSaisie*, qint32, const QString& texte) { messages << texte; });
        s.SetReadOnly(false);
        s.SetOuvert(true);
        QStringList l;
        if (!s.Ouvert())
            return QStringLiteral("erreur ") + s.MotifRefus();
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << QString::number(p.GetQuestion(1)->GetAsInteger());
        }
        return l.join(QLatin1Char(','));
    };
    QString foyers;
    if (foyersDAbord)
        foyers = ouvre(QStringLiteral("FOYERS"));
    ouvre(QStringLiteral("MEMBRES"));
    if (!foyersDAbord)
        foyers = ouvre(QStringLiteral("FOYERS"));
    // The key cells of a level's file, decoded from its bytes by its
    // layout: the size of a record is its questionnaire's.
    const auto cles = [&](const QString& nom, qint64 taille) {
        QFile f(d.filePath(nom + QStringLiteral(".S01")));
        const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QStringList l;
        for (qint64 debut = 255; taille > 0 && debut + taille <= octets.size(); debut += taille)
            l << QString::number(qFromLittleEndian<qint32>(octets.constData() + debut + 17));
        return l.join(QLatin1Char(','));
    };
    const auto taille = [&](const QString& nom) {
        TvultarParam p;
        p.SetNom(d.filePath(nom));
        p.SetEstOuvert(true);
        return p.EstOuvert() ? qint64(p.TailleIndividu) : qint64(0);
    };
    const bool enfants = QFile::exists(d.filePath(QStringLiteral("ANIMAUX.S01")));
    QString ligne =
        foyers + QLatin1Char('|') +
        cles(QStringLiteral("MEMBRES"), enfants ? taille(QStringLiteral("MEMBRES")) : kTailleMembre);
    if (enfants)
        ligne += QLatin1Char('|') + cles(QStringLiteral("ANIMAUX"), taille(QStringLiteral("ANIMAUX")));
    if (!d.entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden).isEmpty())
        ligne += QStringLiteral("+mvt");
    return ligne;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    const QDir d(QString::fromLocal8Bit(argv[2]));
    if (mode == "prepare") {
        Prepare(d);
        return 0;
    }
    if (mode == "sauve")
        return Sauve(d);
    if (mode == "deux")
        return Deux(d);
    if (mode == "prepare-attente") {
        PrepareAttente(d);
        return 0;
    }
    if (mode == "reecrit")
        return Reecrit(d, false);
    if (mode == "prepare-attente-enfants") {
        PrepareAttente(d, true);
        return 0;
    }
    if (mode == "reecrit-enfants")
        return Reecrit(d, true);
    if (mode == "etude") {
        Prepare(d, true);
        return 0;
    }
    if (mode == "repare") {
        Lit(d, true);
        return 0;
    }
    if (mode == "lit") {
        const bool foyersDAbord = argc > 3 && QByteArray(argv[3]) == "foyers";
        for (const QString& etat : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            std::printf("%s\t%s\n", qPrintable(etat), qPrintable(Lit(QDir(d.filePath(etat)), foyersDAbord)));
        return 0;
    }
    return 2;
}
