// Maps an int to 1, -1 or 0 by its sign, through early returns.
int sign(int x) {
if(x>0) return 1;
    if (x<0)return -1;
  if(x==0){return 0;}
return 0;
}
