[playlist]
numberofentries = 5
file1 = zolva_theme.xm
title1 = Zolva Theme
length1 = 0:23
file2 = evening_walk.ogg
title2 = Evening Walk
length2 = 0:25
file3 = pocket_march.mod
title3 = Pocket March
length3 = 0:23
file4 = night_bus.mp3
title4 = Night Bus
length4 = 0:22
file5 = sunday_steps.it
title5 = Sunday Steps
length5 = 0:27
