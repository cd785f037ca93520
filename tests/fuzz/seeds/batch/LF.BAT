echo on
ECHO %0 %9 %
%UNSET%
  rem x
