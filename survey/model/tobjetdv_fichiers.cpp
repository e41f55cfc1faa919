// The files an element refers to: stored as entered, resolved through the
// document, listed, copied and moved with it.
#include "survey/model/copiesressources.h"
#include "survey/model/tobjetdv.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"

// Keeps the file references of an element in step with its document. The fields hold paths as
// entered, and the getters resolve them through the document each time they are called. Listing
// and copying both work on these resolved paths. Copying then writes the new location back into
// the fields, so later calls to the getters start from the copied file.
QString TObjetDV::FichierDonnee() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierDonnee);
}

QString TObjetDV::PuceQuestion() const
{
    return GetCheminFichierDocument(DocumentDV(), FPuceQuestion);
}

QString TObjetDV::PuceReponse() const
{
    return GetCheminFichierDocument(DocumentDV(), FPuceReponse);
}

QString TObjetDV::PuceTableau() const
{
    return GetCheminFichierDocument(DocumentDV(), FPuceTableau);
}

QString TObjetDV::BackgroundImage() const
{
    return GetCheminFichierDocument(DocumentDV(), FBackgroundImage);
}

QString TObjetDV::PuceAudio() const
{
    return GetCheminFichierDocument(DocumentDV(), FPuceAudio);
}

void TObjetDV::GetFichierAttached(TStringList& TSL)
{
    TCstmObjetDV::GetFichierAttached(TSL);
    if (FUseFichierDonnee) {
        const QString donnees = FichierDonnee();
        // A data file already in the list is skipped together with its companions. With FAllFiles,
        // base.dat adds base.p, then base.e2 if that file exists, then base.dat itself.
        if (!TrimCtl(donnees).isEmpty() && TSL.IndexOf(donnees) < 0) {
            if (FAllFiles) {
                // The data file's questionnaire, and its screens when it has some.
                TSL.Add(ChangeFileExt(donnees, QStringLiteral(".p")));
                const QString ecrans = ChangeFileExt(donnees, QStringLiteral(".e2"));
                if (FileExists(ecrans))
                    TSL.Add(ecrans);
            }
            TSL.Add(donnees);
        }
    }
    // Blank paths and paths already listed are dropped, so two references to one file give one
    // entry.
    const auto ajoute = [&TSL](const QString& fichier) {
        if (!TrimCtl(fichier).isEmpty() && TSL.IndexOf(fichier) < 0)
            TSL.Add(fichier);
    };
    // The two bullets count only while their use flag is set; the background and the audio file
    // below are listed whenever they are filled in.
    if (FUsePuceQuestion)
        ajoute(PuceQuestion());
    if (FUsePuceReponse)
        ajoute(PuceReponse());
    ajoute(BackgroundImage());
    ajoute(PuceAudio());
    FPropriete->GetFichierAttached(TSL);
}

void TObjetDV::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    const QString dossier = AjouteAntiSlash(Path);
    const QString pictogramme = GetPictogramme();
    // The pictogram is copied, but no field is redirected to the copy here.
    if (FileExists(pictogramme))
        Copies.CopieDans(pictogramme, dossier, true);
    // Each reference follows its copy; a failed copy leaves it as it was.
    const auto copie = [&dossier, &Copies](const QString& source, QString& champ) {
        // A missing or unset file leaves the reference untouched and starts no copy.
        if (!FileExists(source))
            return;
        // Only the file name is kept: C:\a\puce.gif copied to D:\out becomes D:\out\puce.gif.
        const QString destination = dossier + ExtractFileName(source);
        if (Copies.Copie(source, destination, true))
            champ = destination;
    };
    // The source is the resolved path, while the field passed second is the raw one that gets
    // rewritten.
    copie(PuceQuestion(), FPuceQuestion);
    copie(PuceReponse(), FPuceReponse);
    copie(BackgroundImage(), FBackgroundImage);
    copie(PuceAudio(), FPuceAudio);
}
