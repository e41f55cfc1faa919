var Saisie = { Bonjour: function () { return 'oui'; } };
