/*
 * Turns the program folder and the command line into one decision record, without opening anything
 * itself. A questionnaire in the folder settles the matter first; otherwise LigneDeCommande tries
 * the known forms in a fixed order, the plain file name last. Wrong respondent numbers come back
 * as a decision with an error text, so the caller does the reporting. SauvegardeFichierDonnees is
 * separate and does act: it copies the file and shows a message when the copy fails.
 */
#include "entry/shell/decisiondemarrage.h"

#include "base/fileoperations.h"
#include "base/textfunctions.h"
#include "entry/options/textessaisie.h"
#include "platform/commandline.h"
#include "platform/messagebox.h"
#include "platform/strtoint.h"
#include "platform/winpath.h"
#include "respondents/copiedonnees.h"

#include <QDir>

namespace {

const QString SSauve = QStringLiteral("SAUVE");
const QString SDirect = QStringLiteral("DIRECT");
const QString SCorrigeEtQuitte = QStringLiteral("/C");
const QString SFind = QStringLiteral("FIND");
const QChar Guillemet = QLatin1Char('"');

// A leading double quote, then a trailing one, each removed when present.
QString SansGuillemets(QString texte)
{
    // The second test sees the text already shortened, so a lone quote simply gives an empty text.
    if (texte.startsWith(Guillemet))
        texte.remove(0, 1);
    if (texte.endsWith(Guillemet))
        texte.chop(1);
    return texte;
}

// The first questionnaire file of the folder, by name; empty when none.
QString QuestionnaireDuDossier(const QString& dossier)
{
    // QDir takes an empty path for the current directory, which must not be searched in place of
    // the program folder.
    if (dossier.isEmpty())
        return {};
    const QStringList fichiers =
        QDir(ResolveExistingPath(dossier))
            .entryList({QStringLiteral("*.p")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return fichiers.isEmpty() ? QString() : fichiers.first();
}

TDecisionDemarrage Ouvrir(const QString& fichier, qint32 individu, bool qa)
{
    TDecisionDemarrage d;
    d.Action = TDecisionDemarrage::TAction::OuvrirEtude;
    d.Fichier = fichier;
    d.Individu = individu;
    d.QA = qa;
    return d;
}

TDecisionDemarrage NumeroInvalide(const QString& texte)
{
    TDecisionDemarrage d;
    d.Action = TDecisionDemarrage::TAction::NumeroInvalide;
    d.Erreur = MessageNumeroInvalide(texte);
    return d;
}

TDecisionDemarrage LigneDeCommande(const QStringList& p)
{
    // value() gives an empty text for a missing parameter, so the forms below can be tested
    // without checking the count first.
    const QString p1 = p.value(0);
    const QString p2 = p.value(1);

    if (p1 == SDirect) {
        // The switch's value comes back empty both when no parameter holds
        // it and when nothing follows "=": either way there is no number.
        const QString texte = GetParametreLigneCommande(SFind);
        qint32 individu = 0;
        // A missing number means respondent 0, ordinary entry; only a text that is present and
        // unreadable is an error.
        if (!texte.isEmpty() && !TryStrToInt(texte, individu))
            return NumeroInvalide(texte);
        return Ouvrir(SansGuillemets(p2), individu, false);
    }

    const QString motCorrect = SMotCorrect();
    const qsizetype position = p2.indexOf(motCorrect);
    // Tested before "/C", so a second parameter holding the word decides whatever the first one
    // is. What follows the word is the number: after "x", the word and "12", respondent 12.
    if (p.size() >= 2 && position >= 0) {
        QString reste = p2.mid(position + motCorrect.size());
        if (reste.endsWith(Guillemet))
            reste.chop(1);
        qint32 individu = 0;
        if (!reste.isEmpty() && !TryStrToInt(reste, individu))
            individu = -1;
        return Ouvrir(SansGuillemets(p1), individu, false);
    }

    if (p1 == SCorrigeEtQuitte) {
        QString fichier = p2.trimmed();
        // A leading quote takes the last character with it, whatever that is, and a lone quote
        // gives an empty name.
        if (fichier.startsWith(Guillemet))
            fichier = fichier.size() >= 2 ? fichier.mid(1, fichier.size() - 2) : QString();
        const QString texte = SupprimeBlancs(p.value(2));
        qint32 individu = 0;
        if (!TryStrToInt(texte, individu))
            return NumeroInvalide(texte);
        return Ouvrir(fichier, individu, true);
    }

    return Ouvrir(SansGuillemets(p1), 0, false);
}

} // namespace

TDecisionDemarrage DecideDemarrage(const QString& dossierProgramme)
{
    const QString questionnaire = QuestionnaireDuDossier(dossierProgramme);
    if (!questionnaire.isEmpty()) {
        // The data file takes the questionnaire's name: "etude.p" leads to "etude.se" in the same
        // folder.
        TDecisionDemarrage d = Ouvrir(IncludeTrailingPathDelimiter(dossierProgramme) +
                                          ChangeFileExt(questionnaire, QStringLiteral(".se")),
                                      0, false);
        d.QuestionnaireProgramme = true;
        return d;
    }
    const QStringList parametres = CommandLine::Parameters();
    // The default record asks for the start dialog.
    if (parametres.isEmpty())
        return {};
    TDecisionDemarrage d = LigneDeCommande(parametres);
    // Added after the form is decided and without changing it: "file SAUVE" is read as ordinary
    // entry on the file, and the backup request comes on top. The name is used as given, with no
    // quotes removed.
    if (parametres.size() >= 2 && parametres[1] == SSauve && FileExists(parametres[0]))
        d.FichierSauve = parametres[0];
    return d;
}

QString SauvegardeFichierDonnees(const QString& fichier)
{
    if (!FileExists(fichier))
        return {};
    const auto nom = [&](int numero) -> QString {
        return fichier + QStringLiteral(".SAV") + QString::number(numero);
    };
    int libre = 1;
    while (FileExists(nom(libre)))
        ++libre;
    // The search may run past 9, but the number used stays within 1 to 9: 9 would give 0 and is
    // kept as 9, and 11 gives 2.
    const int numero = libre % 9 == 0 ? 9 : libre % 9;
    const TCopieDonnees copie = CopieFichierDonnees(fichier, nom(numero));
    if (!copie.faite) {
        ShowMessageBox(QStringLiteral("La sauvegarde de %1 dans %2 n'a pas été faite : %3")
                           .arg(fichier, nom(numero), copie.raison),
                       QStringLiteral("Saisie"), MB_OK | MB_ICONWARNING);
        return {};
    }
    return nom(numero);
}

QString MessageNumeroInvalide(const QString& texte)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte);
}
