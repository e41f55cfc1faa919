#pragma once
// A button that looks a value up in an external data source: it opens the
// server module's search popup on the text of a question of the page, and
// the record chosen there fills questions of the page. The element keeps the
// description of the search and writes the button with its popup call.
#include "base/tobjlangue.h"
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"
#include "survey/scripts/typeconnexionfichier.h"

class TDVSearchButton : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSearchButton, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TLObjLangue* GetListeObjLangue() override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    // The button, text or image, whose click opens the search popup.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // The kind of data source the connection text designates.
    TTypeConnexion TypeChaineConnexion() const;
    // Resolved by the document (the connection only for the file kinds).
    QString ImageBouton() const;
    QString FichierModeleAideSaisie() const;
    QString ChaineConnexion() const;
    void SetImageBouton(const QString& Value) { FImageBouton = Value; }
    void SetFichierModeleAideSaisie(const QString& Value) { FFichierModeleAideSaisie = Value; }
    void SetChaineConnexion(const QString& Value) { FChaineConnexion = Value; }
    // The fields the chosen record fills, as a script array of the page
    // form's fields; "null" when the source gives none.
    QString ListeCibles() const;

    bool Trier = false;
    QString ChampAffichRecherche;
    bool EffaceQuestAttache = false;
    bool UseAdresseRecupChaineConnexion = false;
    bool IsImageBouton = false;
    QChar SepateurEnrichissement = u'/';
    qint32 NbElementRecherche = 100;
    qint32 HeightPopup = 300;
    qint32 WidthPopup = 300;
    QString AdresseRecupChaineConnexion;
    QString ChampDeRecherche;
    QString CheminServeurBase;
    QString TableDeRecherche;
    TStringList LstChampAffichage;
    // One line per field: the receiving question's number, "=", the source
    // field.
    TStringList ChampsArecuperer;
    qint32 NoQuestRecherche = 0;
    QString CaptionBouton;
    TObjLangue TradCaptionBouton;

private:
    QString FImageBouton;
    QString FChaineConnexion;
    QString FFichierModeleAideSaisie;
};
