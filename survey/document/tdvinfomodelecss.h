#pragma once
// The customised style sheet of an HTML page template: the template it
// belongs to, the style text and the files that go with it.
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"

#include <QString>

class TDVInfoModeleCSS : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVInfoModeleCSS"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVInfoModeleCSS& Source);
    bool IsCustomized() const { return CSS.Count() > 0; }
    // Whether the style belongs to that template: the same file once
    // resolved against the template's folder, or the same file name
    // (without case).
    bool IsPourModele(const QString& Fichier) const;

    TStringList& AttachedFiles() { return FAttachedFiles; }
    const TStringList& AttachedFiles() const { return FAttachedFiles; }
    QString FichierModeleHTML;
    TStringList CSS;

private:
    TStringList FAttachedFiles;
};
