@ECHO OFF
REM Sicherung
:START
ECHO Datei %1 nach %2
ECHO.
ECHO
CALL ARJ a %1 %PATH% 100%%
PAUSE
CLS
@DIR *.*
REST
